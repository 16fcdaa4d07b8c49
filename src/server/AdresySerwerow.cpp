#include "server/AdresySerwerow.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <random>

TOAdresySerwerow *OAdresySerwerow = nullptr;

namespace AdresySerwerow {

namespace {

const QString kPlikSzablonow = QStringLiteral("SzablonyAS.cfg");
const QString kPlikAktSzablonu = QStringLiteral("AktSzablon.cfg");
const QString kPlikPortu = QStringLiteral("lastport.cfg");

bool readFile(const QString &name, QByteArray &bytes)
{
    QFile f(velmo::programPath(name));
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

bool writeLines(const QString &name, const QList<QByteArray> &lines, QString *error)
{
    QSaveFile f(velmo::programPath(name));
    if (f.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = velmo::joinLinesCrLf(lines);
        if (f.write(bytes) == bytes.size() && velmo::zatwierdzPlik(f))
            return true;
    }
    if (error)
        *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(name, f.errorString());
    return false;
}

// A credential line of the file: protected lines are decrypted, clear ones taken as they are.
QByteArray readSecretLine(const QByteArray &line, const QByteArray &templateName, const char *field)
{
    const QString stored = velmo::fromCp1250(line);
    if (!velmo::SecretStore::isProtected(stored))
        return line.left(TZestawSerwerow::kDlugoscKodu);
    const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(kPlikSzablonow, velmo::fromCp1250(templateName),
                                      QString::fromLatin1(field));
    return velmo::toCp1250(velmo::secretStore().unprotect(stored, name))
            .left(TZestawSerwerow::kDlugoscKodu);
}

std::optional<QByteArray> protectLine(const QByteArray &clear)
{
    if (clear.isEmpty())
        return QByteArray();
    const std::optional<QString> p = velmo::secretStore().protect(velmo::fromCp1250(clear));
    if (!p)
        return std::nullopt;
    return p->toLatin1();
}

} // namespace

void CzytajNaglowek(QByteArrayView line, TRekSzablonAS &szablon)
{
    szablon.PortOd = 0;
    szablon.PortDo = 0;
    QByteArray name;
    if (!ObslXML::WartoscZnacznika(line, "N", name)) {
        szablon.Nazwa = line.first(std::min<qsizetype>(line.size(), TRekSzablonAS::kDlugoscNazwy))
                                .toByteArray();
        return;
    }
    szablon.Nazwa = name.left(TRekSzablonAS::kDlugoscNazwy);
    QByteArray range;
    if (!ObslXML::WartoscZnacznika(line, "S", range))
        return;
    const qsizetype semi = range.indexOf(';');
    if (semi < 0)
        return;
    const int first = velmo::strToIntDef(QByteArrayView(range).first(semi), 0);
    const int last = velmo::strToIntDef(QByteArrayView(range).sliced(semi + 1), 0);
    if (last < first)
        return;
    szablon.PortOd = first;
    szablon.PortDo = last;
}

QByteArray LiniaNaglowka(const TRekSzablonAS &szablon)
{
    return "<N>" + szablon.Nazwa + "</N><S>" + QByteArray::number(szablon.PortOd) + ";"
           + QByteArray::number(szablon.PortDo) + "</S>";
}

TPlikSzablonow CzytajSzablony(const QByteArray &bytes)
{
    TPlikSzablonow plik;
    const QList<QByteArray> lines = velmo::splitLines(bytes);
    if (lines.isEmpty())
        return plik;
    plik.wybrany = lines.first();
    // seven lines per template; a block cut short by the end of the file is dropped
    for (qsizetype i = 1; i + 7 <= lines.size(); i += 7) {
        TRekSzablonAS t;
        CzytajNaglowek(lines[i], t);
        t.AdresDanych = lines[i + 1].left(TZestawSerwerow::kDlugoscAdresu);
        t.KodDanych = readSecretLine(lines[i + 2], t.Nazwa, "KodDanych");
        t.AdresSMS = lines[i + 3].left(TZestawSerwerow::kDlugoscAdresu);
        t.KodSMS = readSecretLine(lines[i + 4], t.Nazwa, "KodSMS");
        t.AdresMap = lines[i + 5].left(TZestawSerwerow::kDlugoscAdresu);
        t.KodMap = readSecretLine(lines[i + 6], t.Nazwa, "KodMap");
        plik.szablony.append(t);
    }
    return plik;
}

TPlikSzablonow CzytajSzablony()
{
    QByteArray bytes;
    if (!readFile(kPlikSzablonow, bytes))
        return {};
    return CzytajSzablony(bytes);
}

bool ZapiszSzablony(const TPlikSzablonow &plik, QString *error)
{
    QList<QByteArray> lines{plik.wybrany};
    for (const TRekSzablonAS &t : plik.szablony) {
        const auto kd = protectLine(t.KodDanych);
        const auto ks = protectLine(t.KodSMS);
        const auto km = protectLine(t.KodMap);
        if (!kd || !ks || !km) {
            if (error)
                *error = QStringLiteral("Nie można zabezpieczyć danych uwierzytelniania; plik %1 "
                                        "nie został zapisany.")
                                 .arg(kPlikSzablonow);
            return false;
        }
        lines << LiniaNaglowka(t) << t.AdresDanych << *kd << t.AdresSMS << *ks << t.AdresMap << *km;
    }
    return writeLines(kPlikSzablonow, lines, error);
}

TRekSzablonAS SzablonDomyslny()
{
    TRekSzablonAS t;
    t.Nazwa = kNazwaDomyslna;
    t.PortOd = 8090;
    t.PortDo = 8095;
    t.AdresDanych = Robocze::ZmienPortAdresu(kAdresSerweraDanych, 8090);
    t.AdresSMS = t.AdresDanych;
    t.AdresMap = QByteArray(kAdresSerweraMap) + ":" + QByteArray::number(kPortMapOd);
    return t;
}

bool ZapiszPlikiDomyslne()
{
    bool ok = true;
    if (!QFile::exists(velmo::programPath(kPlikSzablonow))) {
        TPlikSzablonow plik;
        plik.wybrany = kNazwaDomyslna;
        plik.szablony.append(SzablonDomyslny());
        ok = ZapiszSzablony(plik) && ok;
    }
    if (!QFile::exists(velmo::programPath(kPlikAktSzablonu)))
        ok = writeLines(kPlikAktSzablonu, {kNazwaDomyslna, "0"}, nullptr) && ok;
    return ok;
}

TAktSzablon CzytajAktSzablon()
{
    TAktSzablon a;
    QByteArray bytes;
    if (!readFile(kPlikAktSzablonu, bytes))
        return a;
    const QList<QByteArray> lines = velmo::splitLines(bytes);
    if (!lines.isEmpty())
        a.nazwa = lines[0];
    a.nieWybieraj = lines.size() > 1 && lines[1] == "1";
    return a;
}

bool ZapiszAktSzablon(const QByteArray &nazwa, bool nieWybieraj)
{
    return writeLines(kPlikAktSzablonu, {nazwa, nieWybieraj ? "1" : "0"}, nullptr);
}

int CzytajOstatniPort()
{
    QByteArray bytes;
    if (!readFile(kPlikPortu, bytes))
        return 0;
    const QList<QByteArray> lines = velmo::splitLines(bytes);
    return lines.isEmpty() ? 0 : velmo::strToIntDef(QByteArrayView(lines[0]), 0);
}

bool ZapiszOstatniPort(int port)
{
    return writeLines(kPlikPortu, {QByteArray::number(port)}, nullptr);
}

QString NazwaKatalogu(const QByteArray &nazwa)
{
    QString s = velmo::fromCp1250(nazwa);
    for (QChar &c : s)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F
            || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            c = u'_';
    s.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (s.startsWith(u'.'))
        s[0] = u'_';
    if (s.isEmpty())
        s = QStringLiteral("_");
    return s;
}

bool TaSamaNazwa(const QByteArray &a, const QByteArray &b)
{
    return velmo::fromCp1250(a).compare(velmo::fromCp1250(b), Qt::CaseInsensitive) == 0;
}

} // namespace AdresySerwerow

using namespace AdresySerwerow;

TOAdresySerwerow::TOAdresySerwerow(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOAdresySerwerow"));
    OAdresySerwerow = this;
}

TOAdresySerwerow::~TOAdresySerwerow()
{
    if (OAdresySerwerow == this)
        OAdresySerwerow = nullptr;
}

int TOAdresySerwerow::losuj(int lo, int hi)
{
    if (m_losuj)
        return m_losuj(lo, hi);
    static thread_local std::mt19937 rng{std::random_device{}()};
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

void TOAdresySerwerow::WczytajSzablony()
{
    TPlikSzablonow plik = CzytajSzablony();
    Szablony = std::move(plik.szablony);
    WybranyWPliku = std::move(plik.wybrany);
}

int TOAdresySerwerow::ZnajdzSzablon(const QByteArray &nazwa) const
{
    for (int i = 0; i < Szablony.size(); ++i)
        if (TaSamaNazwa(Szablony[i].Nazwa, nazwa))
            return i;
    return -1;
}

int TOAdresySerwerow::ZnajdzRowny(const TZestawSerwerow &zestaw) const
{
    for (int i = 0; i < Szablony.size(); ++i)
        if (static_cast<const TZestawSerwerow &>(Szablony[i]) == zestaw)
            return i;
    return -1;
}

QStringList TOAdresySerwerow::NazwySzablonow() const
{
    QStringList names;
    for (const TRekSzablonAS &t : Szablony)
        names << velmo::fromCp1250(t.Nazwa);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool TOAdresySerwerow::ZapiszSzablon(const QByteArray &nazwa, const TZestawSerwerow &wartosci,
                                     QString *error)
{
    const int i = ZnajdzSzablon(nazwa);
    if (i >= 0) {
        static_cast<TZestawSerwerow &>(Szablony[i]) = wartosci;
    } else {
        TRekSzablonAS t;
        static_cast<TZestawSerwerow &>(t) = wartosci;
        t.Nazwa = nazwa.left(TRekSzablonAS::kDlugoscNazwy);
        Szablony.append(t);
    }
    WybranyWPliku = nazwa;
    return ZapiszSzablony({WybranyWPliku, Szablony}, error);
}

bool TOAdresySerwerow::DodajSzablon(const QByteArray &nazwa, const TZestawSerwerow &wartosci,
                                    QString *error)
{
    TRekSzablonAS t;
    static_cast<TZestawSerwerow &>(t) = wartosci;
    t.Nazwa = nazwa.left(TRekSzablonAS::kDlugoscNazwy);
    Szablony.append(t);
    WybranyWPliku = t.Nazwa;
    return ZapiszSzablony({WybranyWPliku, Szablony}, error);
}

bool TOAdresySerwerow::UsunSzablon(const QByteArray &nazwa, QString *error)
{
    const int i = ZnajdzSzablon(nazwa);
    if (i >= 0)
        Szablony.removeAt(i);
    WybranyWPliku.clear();
    return ZapiszSzablony({WybranyWPliku, Szablony}, error);
}

bool TOAdresySerwerow::Zatwierdz(const QByteArray &nazwa, const TZestawSerwerow &wartosci,
                                 bool uaktualnij, QString *error)
{
    bool ok = true;
    if (uaktualnij && !nazwa.isEmpty())
        ok = ZapiszSzablon(nazwa, wartosci, error);
    if (!ZapiszAktSzablon(nazwa, false)) {
        if (ok && error)
            *error = QStringLiteral("Nie można zapisać pliku AktSzablon.cfg");
        ok = false;
    }
    Aktywny = wartosci;
    return ok;
}

void TOAdresySerwerow::ustawSesje()
{
    if (ODostepXML) {
        ODostepXML->UstawAdresXML(velmo::fromCp1250(Aktywny.AdresDanych));
        ODostepXML->UstawKodDostepu(Aktywny.KodDanych);
    }
    if (oglowny)
        oglowny->AdresSerwera = velmo::fromCp1250(Aktywny.AdresDanych);
}

bool TOAdresySerwerow::AktywujSzablon()
{
    WczytajSzablony();
    const bool unattended = oglowny && oglowny->TrybAutoRaporty;
    const bool ddd = oglowny && oglowny->TrybDDD;
    if (unattended) {
        // the values the global state read from AutoRP.cfg, unless the start gave others
        const TDaneSzablonuAuto d
                = DaneAuto ? *DaneAuto
                           : TDaneSzablonuAuto{velmo::toCp1250(oglowny->NazwaSzablonuAuto),
                                               velmo::toCp1250(oglowny->AdresSerweraAuto),
                                               velmo::toCp1250(oglowny->TekstLogowaniaAuto),
                                               velmo::toCp1250(oglowny->LoginAuto),
                                               velmo::toCp1250(oglowny->HasloAuto)};
        TRekSzablonAS t;
        t.Nazwa = d.NazwaSzablonuAuto.left(TRekSzablonAS::kDlugoscNazwy);
        t.AdresDanych = d.AdresSerweraAuto.left(TZestawSerwerow::kDlugoscAdresu);
        t.KodDanych = !d.TekstLogowaniaAuto.isEmpty()
                              ? d.TekstLogowaniaAuto
                              : "<LG>" + d.LoginAuto + "</LG><HS>" + d.HasloAuto + "</HS>";
        t.AdresSMS = t.AdresDanych;
        t.AdresMap = t.AdresDanych;
        t.KodSMS = t.KodDanych;
        t.KodMap = t.KodDanych;
        Szablony = {t};
    }
    if (Szablony.isEmpty())
        return false;

    const TAktSzablon akt = CzytajAktSzablon();
    QString nazwa = velmo::fromCp1250(akt.nazwa);
    bool nieWybierajWiecej = false;
    if (unattended)
        nazwa = velmo::fromCp1250(Szablony.first().Nazwa);
    if (!akt.nieWybieraj && !unattended && !ddd) {
        const bool accepted
                = m_okna && m_okna->WybierzSzablon(NazwySzablonow(), nazwa, nieWybierajWiecej);
        if (!accepted) {
            // the user declined to choose: the start goes no further
            if (velmo::StartupSequence *s = velmo::StartupSequence::instance())
                s->requestTerminate(0);
            return false;
        }
    }
    const int i = ZnajdzSzablon(velmo::toCp1250(nazwa));
    if (i < 0)
        return false;
    const TRekSzablonAS chosen = Szablony[i];
    Aktywny = chosen;
    Aktywowany = chosen;
    NazwaAktywna = chosen.Nazwa;
    PortBiezacy = PortPierwszy = PortOstatni = 0;
    WybierzPort();
    Aktywny.AdresMap = QByteArray(kAdresSerweraMap) + ":"
                       + QByteArray::number(losuj(kPortMapOd, kPortMapDo));
    Aktywny.KodMap = kKodDostepuMap;
    ustawSesje();

    // the stored name (its case stays as written on a case-sensitive file system), reduced to a
    // name that cannot leave the tables' folder
    const QString base = oglowny && !oglowny->KatalogProgramu.isEmpty() ? oglowny->KatalogProgramu
                                                                        : velmo::programFolder();
    const QString folder = base + QStringLiteral("BazyXML/") + NazwaKatalogu(chosen.Nazwa) + u'/';
    if (!QDir().mkpath(folder))
        TraceBledow(QStringLiteral("Nie można utworzyć katalogu %1").arg(folder));
    if (oglowny) {
        oglowny->KatalogBaz = folder;
        oglowny->WczytajTabeleWspolne();
    }
    Q_EMIT katalogBazUstawiony(folder);

    if (chosen.Nazwa != akt.nazwa || nieWybierajWiecej) {
        if (!ZapiszAktSzablon(chosen.Nazwa, nieWybierajWiecej))
            TraceBledow(QStringLiteral("Nie można zapisać pliku AktSzablon.cfg"));
    }
    return true;
}

void TOAdresySerwerow::Pokaz()
{
    if (m_okna)
        m_okna->PokazDialog();
}

void TOAdresySerwerow::WybierzPort()
{
    const int od = Aktywny.PortOd, doPortu = Aktywny.PortDo;
    if (od == 0 || doPortu == 0 || doPortu < od)
        return;
    const int last = CzytajOstatniPort();
    int port = 0;
    for (int n = 0; n < kLosowania; ++n) {
        port = losuj(od, doPortu);
        if (port != last)
            break;
    }
    if (!ZapiszOstatniPort(port))
        TraceBledow(QStringLiteral("Nie można zapisać pliku lastport.cfg"));
    const QByteArray before = Aktywny.AdresDanych;
    Aktywny.AdresDanych = Robocze::ZmienPortAdresu(before, port);
    if (Aktywny.AdresSMS == before)
        Aktywny.AdresSMS = Aktywny.AdresDanych;
    if (Aktywny.AdresMap == before)
        Aktywny.AdresMap = Aktywny.AdresDanych;
    PortBiezacy = port;
    PortPierwszy = od;
    PortOstatni = doPortu;
}

QByteArray TOAdresySerwerow::NastepnyPort()
{
    int port = PortBiezacy + 1;
    if (port > PortOstatni)
        port = PortPierwszy;
    PortBiezacy = port;
    Aktywny.AdresDanych = Robocze::ZmienPortAdresu(Aktywny.AdresDanych, port);
    Aktywny.AdresSMS = Robocze::ZmienPortAdresu(Aktywny.AdresSMS, port);
    Aktywny.AdresMap = Robocze::ZmienPortAdresu(Aktywny.AdresMap, port);
    return Aktywny.AdresDanych;
}

QString TOAdresySerwerow::SciezkaPomocy() const
{
    return m_sciezkaPomocy.isEmpty() ? velmo::executableFolder() + QStringLiteral("pomoc")
                                     : m_sciezkaPomocy;
}

bool TOAdresySerwerow::PomocIstnieje() const
{
    const QFileInfo fi(SciezkaPomocy());
    return fi.isFile() && fi.isExecutable();
}

bool TOAdresySerwerow::UruchomPomoc() const
{
    if (!PomocIstnieje())
        return false;
    // the program itself, no shell and no arguments: nothing of the path is interpreted
    return QProcess::startDetached(SciezkaPomocy(), {}, QFileInfo(SciezkaPomocy()).absolutePath());
}
