#include "core/Konfiguracja.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <variant>

namespace {

// How the value of a config.cfg key is read.
enum class Rodzaj {
    Tekst,      // cut to the capacity (0 = no capacity)
    Sciezka,    // a folder or file: cut, and '\' becomes '/'
    Sekret,     // protected or clear; the capacity cuts the clear value
    Liczba,     // the key's default when unreadable
    TakDowolne, // "TAK" in any case
    TakDokladne // exactly "TAK"
};

using Pole = std::variant<QString TConfigCfg::*, std::int32_t TConfigCfg::*, bool TConfigCfg::*>;

struct Klucz
{
    const char *nazwa;
    Rodzaj rodzaj;
    int pojemnosc;
    Pole pole;
};

// The order is the matching order: the first key that occurs in a line takes it, so a key that
// contains another one ("ZewMapa1_OknoImportu", "ZewMapa1_Okno") must come first.
const Klucz kKluczeConfig[] = {
        {"AdrePak", Rodzaj::Sciezka, 0, &TConfigCfg::AdrePak},
        {"SciezkaCacheT", Rodzaj::Sciezka, 0, &TConfigCfg::SciezkaCacheT},
        {"ObslugaBledowGPS_MaksymalnySkok", Rodzaj::Liczba, 0,
         &TConfigCfg::ObslugaBledowGPS_MaksymalnySkok},
        {"ZewMapa1_Rodzaj", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_Rodzaj},
        {"ZewMapa1_PlikEXE", Rodzaj::Sciezka, 200, &TConfigCfg::ZewMapa1_PlikEXE},
        {"ZewMapa1_KLAWUruchom", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_KLAWUruchom},
        {"ZewMapa1_OknoImportu", Rodzaj::Tekst, 100, &TConfigCfg::ZewMapa1_OknoImportu},
        {"ZewMapa1_KLAWPrzelacz", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_KLAWPrzelacz},
        {"ZewMapa1_KLAWGPS", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_KLAWGPS},
        {"ZewMapa1_KLAWImportStart", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_KLAWImportStart},
        {"ZewMapa1_PlikEksportu", Rodzaj::Sciezka, 40, &TConfigCfg::ZewMapa1_PlikEksportu},
        {"ZewMapa1_KLAWImportOK", Rodzaj::Tekst, 40, &TConfigCfg::ZewMapa1_KLAWImportOK},
        {"ZewMapa1_KLAWImportSTER", Rodzaj::Tekst, 100, &TConfigCfg::ZewMapa1_KLAWImportSTER},
        {"ZewMapa1_Okno", Rodzaj::Tekst, 200, &TConfigCfg::ZewMapa1_Okno},
        {"DatabaseServerAutorun", Rodzaj::TakDowolne, 0, &TConfigCfg::DatabaseServerAutorun},
        {"TytulyBold", Rodzaj::TakDowolne, 0, &TConfigCfg::TytulyBold},
        {"DlugoscOgona", Rodzaj::Liczba, 0, &TConfigCfg::DlugoscOgona},
        {"KatalogAutoRaportow", Rodzaj::Sciezka, 0, &TConfigCfg::KatalogAutoRaportow},
        {"SMTP_Serwer", Rodzaj::Tekst, 64, &TConfigCfg::SMTP_Serwer},
        {"SMTP_Port", Rodzaj::Liczba, 0, &TConfigCfg::SMTP_Port},
        {"SMTP_Login", Rodzaj::Tekst, 64, &TConfigCfg::SMTP_Login},
        {"SMTP_Haslo", Rodzaj::Sekret, 64, &TConfigCfg::SMTP_Haslo},
        {"SMTP_AdresSwoj", Rodzaj::Tekst, 64, &TConfigCfg::SMTP_AdresSwoj},
        {"EdycjaAktywnosciKierowcow", Rodzaj::TakDokladne, 0,
         &TConfigCfg::EdycjaAktywnosciKierowcow},
        {"BrakPrzeliczAutoRaport", Rodzaj::TakDokladne, 0, &TConfigCfg::BrakPrzeliczAutoRaport},
        {"MCXML_Adr", Rodzaj::Tekst, 0, &TConfigCfg::MCXML_Adr},
        {"MCXML_PortP", Rodzaj::Liczba, 0, &TConfigCfg::MCXML_PortP},
        {"MCXML_PortK", Rodzaj::Liczba, 0, &TConfigCfg::MCXML_PortK},
        {"MCXML_Kod", Rodzaj::Sekret, 80, &TConfigCfg::MCXML_Kod},
        {"TrolmDBG", Rodzaj::Sciezka, 0, &TConfigCfg::TrolmDBG},
        {"Mapa_Google", Rodzaj::TakDokladne, 0, &TConfigCfg::Mapa_Google},
        {"MaxTimeOutGG", Rodzaj::Liczba, 0, &TConfigCfg::MaxTimeOutGG},
        {"InterpretowacPrzerweJakoSMS", Rodzaj::Liczba, 0,
         &TConfigCfg::InterpretowacPrzerweJakoSMS},
        {"BadanieLacznosciZSerwerami", Rodzaj::Liczba, 0, &TConfigCfg::BadanieLacznosciZSerwerami},
        {"VuzIvivor_Adres", Rodzaj::Tekst, 128, &TConfigCfg::VuzIvivor_Adres},
        {"VuzIvivor_HTTP", Rodzaj::TakDokladne, 0, &TConfigCfg::VuzIvivor_HTTP},
        {"StronaMapy_Adres", Rodzaj::Tekst, 200, &TConfigCfg::StronaMapy_Adres},
        {"MapaPubliczna_Adres", Rodzaj::Tekst, 200, &TConfigCfg::MapaPubliczna_Adres},
        {"StronaMapy_Klucz", Rodzaj::Sekret, 32, &TConfigCfg::StronaMapy_Klucz},
        {"AdresStronMap", Rodzaj::Tekst, 200, &TConfigCfg::AdresStronMap},
        {"KursyWalut_Adres", Rodzaj::Tekst, 200, &TConfigCfg::KursyWalut_Adres},
        {"Dzwiek_Urzadzenie", Rodzaj::Tekst, 100, &TConfigCfg::Dzwiek_Urzadzenie},
        {"KodSerwisowyNaczepy", Rodzaj::Sekret, 4, &TConfigCfg::KodSerwisowyNaczepy},
};
// the 36 keys of the installation's file, the two of the web map page's login link, the root
// of the web map pages, the folder of the exchange-rate tables, the sound device and the trailer
// switch's service code
static_assert(std::size(kKluczeConfig) == 43);

QByteArray cut(const QByteArray &value, int capacity)
{
    return capacity > 0 ? value.left(capacity) : value;
}

void wczytajWartosc(TConfigCfg &cfg, const Klucz &k, const QByteArray &value)
{
    static const TConfigCfg kDefaults;
    switch (k.rodzaj) {
    case Rodzaj::Tekst:
        cfg.*std::get<QString TConfigCfg::*>(k.pole) = velmo::fromCp1250(cut(value, k.pojemnosc));
        break;
    case Rodzaj::Sciezka: {
        QString path = velmo::fromCp1250(cut(value, k.pojemnosc));
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        cfg.*std::get<QString TConfigCfg::*>(k.pole) = path;
        break;
    }
    case Rodzaj::Sekret:
        cfg.*std::get<QString TConfigCfg::*>(k.pole)
                = CzytajSekret(value, QString::fromLatin1(k.nazwa), k.pojemnosc);
        break;
    case Rodzaj::Liczba: {
        const auto member = std::get<std::int32_t TConfigCfg::*>(k.pole);
        cfg.*member = velmo::strToIntDef(QByteArrayView(value), kDefaults.*member);
        break;
    }
    case Rodzaj::TakDowolne:
        cfg.*std::get<bool TConfigCfg::*>(k.pole) = velmo::upperAscii(value) == "TAK";
        break;
    case Rodzaj::TakDokladne:
        cfg.*std::get<bool TConfigCfg::*>(k.pole) = value == "TAK";
        break;
    }
}

// The keys of config2.cfg in their file order (cbAutoComplete between the last two).
struct Opcja2
{
    const char *nazwa;
    std::variant<bool TConfig2Cfg::*, std::int32_t TConfig2Cfg::*> pole;
};
const Opcja2 kOpcjeConfig2[] = {
        {"MapaGGTimeOut", &TConfig2Cfg::MapaGGTimeOut},
        {"TytulyBold", &TConfig2Cfg::TytulyBold},
        {"HintWindowSek", &TConfig2Cfg::HintWindowSek},
        {"Przeglad2", &TConfig2Cfg::Przeglad2},
        {"fZnikGuz", &TConfig2Cfg::fZnikGuz},
        {"fNadpiszTrustedEvents", &TConfig2Cfg::fNadpiszTrustedEvents},
        {"cbOnLineWTle", &TConfig2Cfg::cbOnLineWTle},
        {"cbCSVKropka", &TConfig2Cfg::cbCSVKropka},
        {"cbGoogleNW", &TConfig2Cfg::cbGoogleNW},
        {"cbTrasaNW", &TConfig2Cfg::cbTrasaNW},
        {"cbStanFlotyNW", &TConfig2Cfg::cbStanFlotyNW},
        {"cbKorytarzeNW", &TConfig2Cfg::cbKorytarzeNW},
        {"SMW_BlokKolNazwPoj", &TConfig2Cfg::SMW_BlokKolNazwPoj},
        {"cbAutoImp_Kierowcy", &TConfig2Cfg::cbAutoImp_Kierowcy},
        {"cbAutoImpKier_KasBrakSrv", &TConfig2Cfg::cbAutoImpKier_KasBrakSrv},
        {"cbAutoImp_Komponenty", &TConfig2Cfg::cbAutoImp_Komponenty},
        {"cbAutoImp_WejsciaWirt", &TConfig2Cfg::cbAutoImp_WejsciaWirt},
        {"cbAutoImp_Obszary", &TConfig2Cfg::cbAutoImp_Obszary},
        {"cbAutoImp_FakTank", &TConfig2Cfg::cbAutoImp_FakTank},
        {"cbAutoImp_Strefy", &TConfig2Cfg::cbAutoImp_Strefy},
        {"cbAutoImp_Korytarze", &TConfig2Cfg::cbAutoImp_Korytarze},
        {"cbAutoImp_OpisyPojazdow", &TConfig2Cfg::cbAutoImp_OpisyPojazdow},
        {"WyborKierowcowTacho_MaxDniOld", &TConfig2Cfg::WyborKierowcowTacho_MaxDniOld},
        {"cbGoogleWQ", &TConfig2Cfg::cbGoogleWQ},
};
constexpr char kCbAutoComplete[] = "cbAutoComplete";

} // namespace

void TConfigCfg::UstawDomyslne(const QString &katalogProgramu)
{
    *this = TConfigCfg{};
    SciezkaCacheT = katalogProgramu + QStringLiteral("cacheT/");
    // the exchange file of the outside map program, "c:\sciezkap.trk" where drive C exists
    ZewMapa1_PlikEksportu = katalogProgramu + QStringLiteral("sciezkap.trk");
}

void TConfigCfg::Czytaj(const QByteArray &fileText)
{
    for (const QByteArray &line : velmo::splitLines(fileText)) {
        for (const Klucz &k : kKluczeConfig) {
            if (velmo::lineHasKey(line, k.nazwa)) {
                wczytajWartosc(*this, k, ObslXML::TekstWCudzyslowie(line));
                break;
            }
        }
    }
}

void TConfig2Cfg::Czytaj(const QByteArray &fileText)
{
    for (const QByteArray &line : velmo::splitLines(fileText)) {
        for (const Opcja2 &o : kOpcjeConfig2) {
            if (const auto flag = std::get_if<bool TConfig2Cfg::*>(&o.pole))
                Robocze::ParametrTakNieCzytaj(line, o.nazwa, this->**flag);
            else
                Robocze::ParametrLiczbaCzytaj(line, o.nazwa,
                                              this->*std::get<std::int32_t TConfig2Cfg::*>(o.pole));
        }
    }
    cbGoogleWQ = true;
}

QByteArray TConfig2Cfg::Tekst(bool cbAutoComplete) const
{
    QList<QByteArray> lines;
    for (const Opcja2 &o : kOpcjeConfig2) {
        if (QByteArrayView(o.nazwa) == "cbGoogleWQ")
            lines.append(Robocze::ParametrTakNieTekst(kCbAutoComplete, cbAutoComplete));
        if (const auto flag = std::get_if<bool TConfig2Cfg::*>(&o.pole))
            lines.append(Robocze::ParametrTakNieTekst(o.nazwa, this->**flag));
        else
            lines.append(Robocze::ParametrLiczbaTekst(
                    o.nazwa, this->*std::get<std::int32_t TConfig2Cfg::*>(o.pole)));
    }
    return velmo::joinLinesCrLf(lines);
}

std::optional<NadpisanieSerwera> NadpisanieSerweraMCXML(const TConfigCfg &c,
                                                        const std::function<int(int, int)> &draw)
{
    if (c.MCXML_Adr.isEmpty() || c.MCXML_PortP <= 0 || c.MCXML_PortK <= 0 || c.MCXML_Kod.isEmpty())
        return std::nullopt;
    // a range given the wrong way round holds its first port only
    const int high = std::max(c.MCXML_PortP, c.MCXML_PortK);
    const int port = draw ? draw(c.MCXML_PortP, high)
                          : QRandomGenerator::global()->bounded(c.MCXML_PortP, high + 1);
    return NadpisanieSerwera{
            velmo::fromCp1250(Robocze::ZmienPortAdresu(velmo::toCp1250(c.MCXML_Adr), port)),
            c.MCXML_Kod};
}

SrodekMapy SrodekMapyZTekstu(const QByteArray &fileText)
{
    const QList<QByteArray> lines = velmo::splitLines(fileText);
    const auto line = [&lines](int i) {
        return i < lines.size() ? lines[i] : QByteArray();
    };
    SrodekMapy s;
    s.szer = Robocze::TekstNaLiczbeDef(line(0), 52);
    s.dl = Robocze::TekstNaLiczbeDef(line(1), 21);
    s.zoom = lines.size() > 2 ? velmo::strToIntDef(QByteArrayView(lines[2]), -1) : -1;
    return s;
}

QByteArray SrodekMapyTekst(const SrodekMapy &srodek)
{
    const auto liczba = [](double v) {
        // QByteArray::number writes the C locale's '.', never the system's separator
        QByteArray t = QByteArray::number(v, 'g', 8);
        if (t.contains('e') || t.contains('E'))
            t = QByteArray::number(v, 'f', 8); // a plain decimal near 0 too, no exponent
        return t;
    };
    QByteArray r;
    r += liczba(srodek.szer) + "\r\n";
    r += liczba(srodek.dl) + "\r\n";
    r += QByteArray::number(srodek.zoom) + "\r\n";
    return r;
}

QString CzytajSekret(const QByteArray &stored, const QString &name, int capacityBytes)
{
    QString clear = velmo::fromCp1250(stored);
    if (velmo::SecretStore::isProtected(clear))
        clear = velmo::secretStore().unprotect(clear, name);
    if (capacityBytes > 0)
        clear = velmo::cutToCp1250Bytes(clear, capacityBytes);
    return clear;
}

namespace glowny {

namespace {
QString plikOpcji(const QString &prefix)
{
    return velmo::programPath(prefix + QStringLiteral(".cfg"));
}
} // namespace

bool ZapiszOpcjeCfg(const QString &prefix, const QString &fullName, const QString &value)
{
    const QString path = plikOpcji(prefix);
    const QByteArray key = velmo::toCp1250(fullName.mid(prefix.size()));
    // the name comes from a web page: a ";" in the key would end it early and a line end in the key
    // or the value would split the file's line, so such a name never reaches the file
    const auto lamie = [](const QByteArray &t) {
        return t.contains('\r') || t.contains('\n');
    };
    if (key.contains(';') || lamie(key) || lamie(velmo::toCp1250(value)))
        return false;
    const QByteArray newLine = key + ';' + velmo::toCp1250(value) + ';';
    QList<QByteArray> lines;
    QFile in(path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false; // rewriting it from nothing would lose the other options
        lines = velmo::splitLines(in.readAll());
        in.close();
    }
    bool replaced = false;
    for (QByteArray &line : lines) {
        const qsizetype semi = line.indexOf(';');
        if ((semi < 0 ? line : line.left(semi)) == key) {
            line = newLine;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        lines.append(newLine);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = velmo::joinLinesCrLf(lines);
    return out.write(bytes) == bytes.size() && velmo::zatwierdzPlik(out);
}

void CzytajOpcjeCfg(const QString &prefix, QStringList &lines)
{
    lines.clear();
    QFile f(plikOpcji(prefix));
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : velmo::splitLines(f.readAll()))
        lines.append(velmo::fromCp1250(line));
}

} // namespace glowny
