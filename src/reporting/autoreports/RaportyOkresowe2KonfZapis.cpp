#include "reporting/autoreports/RaportyOkresowe2KonfZapis.h"

#include "core/AutoRaporty.h"
#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePaczka.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "platform/ProgramFolder.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "server/AdresySerwerow.h"
#include "server/XMLDataBin.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

constexpr auto kTylkoWlasciciel = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kKatalogWlasciciela = kTylkoWlasciciel | QFileDevice::ExeOwner;

void ustawBladDefAR(QString *blad, const QString &tekst)
{
    if (blad)
        *blad = tekst;
}

// A file that holds the password: created readable by its owner only under a temporary name in
// the same folder and renamed over the target once it is whole, so that neither a reader nor a
// failure ever sees a part of it.
bool zapiszPlikPrywatnyDefAR(const QString &path, const QByteArray &bytes, QString *blad)
{
    const QString tmp = path + QStringLiteral(".zapis");
    QFile::remove(tmp);
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kTylkoWlasciciel)) {
        ustawBladDefAR(blad, path + QStringLiteral(": ") + f.errorString());
        return false;
    }
    const bool zapisany = f.write(bytes) == bytes.size() && f.flush();
    const QString bladZapisu = f.errorString();
    f.close();
    if (!zapisany || f.error() != QFileDevice::NoError) {
        QFile::remove(tmp);
        ustawBladDefAR(blad, path + QStringLiteral(": ") + bladZapisu);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp).toStdString(),
                            QFile::encodeName(path).toStdString(), ec);
    if (ec) {
        QFile::remove(tmp);
        ustawBladDefAR(blad, path + QStringLiteral(": ") + QString::fromStdString(ec.message()));
        return false;
    }
    return true;
}

QByteArray liniePlikuDefAR(const QList<QByteArray> &linie)
{
    QByteArray out;
    for (const QByteArray &l : linie)
        out += l + "\r\n";
    return out;
}

QByteArray linieTekstowDefAR(const QStringList &teksty)
{
    QList<QByteArray> linie;
    for (const QString &t : teksty)
        linie.append(velmo::toCp1250(t));
    return liniePlikuDefAR(linie);
}

QByteArray liniaOpisuDefAR(QByteArrayView klucz, QByteArrayView wartosc)
{
    return klucz.toByteArray() + " = \"" + wartosc.toByteArray() + '"';
}

bool zapiszPlikDefAR(const QString &path, const QByteArray &bytes, QString *blad)
{
    QString e;
    if (Robocze::ZapiszPlikCaly(path, bytes, &e))
        return true;
    ustawBladDefAR(blad, path + QStringLiteral(": ") + e);
    return false;
}

// A copy of a file of the program folder that may be missing; false only when it is there and
// could not be copied.
bool kopiujJesliJestDefAR(const QString &zrodlo, const QString &cel, QString *blad)
{
    if (!QFile::exists(zrodlo) || Robocze::KopiujPlik(zrodlo, cel))
        return true;
    ustawBladDefAR(blad, QStringLiteral("Nie skopiowano pliku ") + zrodlo);
    return false;
}

// The signal names into AR_BazyXML/ under the table's own file name. The table keeps its records
// in its packed file and a text file only for a while, so a loaded table gives its text as that
// file would hold it; an unloaded one is copied from its text file when there is one.
bool zapiszSygnalyDefAR(const QString &katalog, QString *blad)
{
    const std::shared_ptr<TOBXML_SygnalyPoj> tabela = glowny::TabelaSygnalowPoj;
    if (!tabela)
        return true;
    const QString cel = katalog + QFileInfo(tabela->PlikXML).fileName();
    if (tabela->stanWczytania() == TOOgolnaBazaXML::StanWczytania::Wczytana) {
        QByteArray tekst;
        QString e;
        if (!tabela->TekstPliku(tekst, e)) {
            ustawBladDefAR(blad, cel + QStringLiteral(": ") + e);
            return false;
        }
        return zapiszPlikDefAR(cel, tekst, blad);
    }
    return kopiujJesliJestDefAR(tabela->PlikXML, cel, blad);
}

QString zFolderemDefAR(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

namespace RaportyOkresowe2Konf {

QByteArray OkresTekst(const TStanDefinicjiAR &s)
{
    if (!s.Miesieczny)
        return "Dzienny";
    if (s.RazNaMiesiac)
        return "Raz na miesiac";
    if (s.RazNaDwaTygodnie)
        return "Raz na dwa tygodnie";
    return "Raz na tydzien";
}

QByteArray DniTekst(const TStanDefinicjiAR &s)
{
    QList<QByteArray> dni;
    for (int i = 0; i < 7; ++i)
        if (s.Dni[i])
            dni.append(Robocze::KrotkieNazwyDni()[i]);
    return dni.join(',');
}

QByteArray DokumentyTekst(const TStanDefinicjiAR &s)
{
    if (s.PDF && s.CSV)
        return "PDF,CSV";
    return s.PDF ? "PDF" : s.CSV ? "CSV" : "";
}

QByteArray TekstOpisu(const TStanDefinicjiAR &s, QByteArrayView kodDanych)
{
    QList<QByteArray> linie;
    linie.append(liniaOpisuDefAR("TypRaportu", velmo::toCp1250(s.Typ)));
    linie.append(liniaOpisuDefAR("Okres", OkresTekst(s)));
    const std::int32_t opoznienie = velmo::strToIntDef(QStringView(s.Opoznienie), 0);
    if (opoznienie > 0)
        linie.append(liniaOpisuDefAR("OpoznienieWysylania", velmo::intText(opoznienie)));
    if (s.Dzienny) {
        linie.append(liniaOpisuDefAR("DziennyDni", DniTekst(s)));
        linie.append(liniaOpisuDefAR("DziennyZakres",
                                     s.OstatniaDoba ? "Ostatnia doba" : "Ostatni tydzien"));
    }
    linie.append(liniaOpisuDefAR("Dokumenty", DokumentyTekst(s)));
    linie.append("NazwaWiadomosci \"" + velmo::toCp1250(s.NazwaWiadomosci) + '"');
    QByteArray login, haslo;
    if (ObslXML::WartoscZnacznika(kodDanych, "LG", login)
        && ObslXML::WartoscZnacznika(kodDanych, "HS", haslo)) {
        linie.append(liniaOpisuDefAR("Login", login));
        linie.append(liniaOpisuDefAR("Haslo", haslo));
    }
    return liniePlikuDefAR(linie);
}

bool ZapiszOpis(const TStanDefinicjiAR &s, const QString &folder, const TUslugiDefinicjiAR &u,
                QString *blad)
{
    QByteArray kod;
    if (u.KodDanych)
        kod = u.KodDanych();
    else if (OAdresySerwerow)
        kod = OAdresySerwerow->Aktywny.KodDanych;
    return zapiszPlikPrywatnyDefAR(zFolderemDefAR(folder) + QStringLiteral("opis.txt"),
                                   TekstOpisu(s, kod), blad);
}

bool ZapiszDefinicje(const TStanDefinicjiAR &s, const QString &folderArg,
                     const TUslugiDefinicjiAR &u, QString *blad)
{
    const QString folder = zFolderemDefAR(folderArg);
    if (!QDir().mkpath(folder)) {
        ustawBladDefAR(blad, QStringLiteral("Nie utworzono katalogu ") + folder);
        return false;
    }
    if (!s.NieAktualizujKonfiguracji)
        Robocze::UsunZawartoscKatalogu(folder);

    if (!zapiszPlikDefAR(folder + QStringLiteral("adresy.txt"), linieTekstowDefAR(s.Adresy), blad))
        return false;
    QList<QByteArray> podmioty;
    const bool kierowcy = PomoceEV::CzyRaportCzasuPracy(s.Typ);
    for (const std::int32_t id : s.Podmioty) {
        std::int32_t n = id;
        if (!kierowcy)
            n = u.SNPojazdu ? u.SNPojazdu(id) : OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        podmioty.append(velmo::intText(n));
    }
    if (!zapiszPlikDefAR(folder
                                 + (kierowcy ? QStringLiteral("kierowcy.txt")
                                             : QStringLiteral("pojazdy.txt")),
                         liniePlikuDefAR(podmioty), blad))
        return false;
    if (!zapiszPlikDefAR(folder + QStringLiteral("TrescNaKoncu.txt"),
                         linieTekstowDefAR(s.TrescNaKoncu), blad))
        return false;
    if (!ZapiszOpis(s, folder, u, blad))
        return false;
    if (s.NieAktualizujKonfiguracji)
        return true; // the folder keeps the option files it already held

    bool opcje = true;
    if (u.ZapiszOpcje)
        opcje = u.ZapiszOpcje(s.Typ, folder);
    else if (const TKopiaOpcjiAutoRaportu *k = RodzinyAutoRaportow::ZnajdzKopieOpcji(s.Typ))
        opcje = (*k)(folder);
    if (!opcje) {
        ustawBladDefAR(blad, QStringLiteral("Nie skopiowano plików opcji raportu ") + s.Typ);
        return false;
    }
    for (const char *plik : {"OpcjeZaaw.bic", "config2.cfg"})
        if (!kopiujJesliJestDefAR(velmo::programPath(QLatin1String(plik)),
                                  folder + QLatin1String(plik), blad))
            return false;
    const QString bazy = folder + QStringLiteral("AR_BazyXML/");
    if (!QDir().mkpath(bazy)) {
        ustawBladDefAR(blad, QStringLiteral("Nie utworzono katalogu ") + bazy);
        return false;
    }
    return zapiszSygnalyDefAR(bazy, blad);
}

QString PrzygotujKatalog(const QString &nazwa, bool zachowaj, QString *blad)
{
    // the name picks a folder under TempAutoRP/, which is emptied: it must be one folder name
    if (!velmo::jednaNazwaKatalogu(nazwa)) {
        ustawBladDefAR(blad, QStringLiteral("Niepoprawna nazwa raportu: ") + nazwa);
        return {};
    }
    const QString roboczy = velmo::programPath(QLatin1String(kKatalogRoboczy));
    const QString bezKreski = roboczy.chopped(1);
    if (!QFileInfo(bezKreski).isDir() && !QDir().mkdir(bezKreski, kKatalogWlasciciela)) {
        ustawBladDefAR(blad, QStringLiteral("Nie utworzono katalogu ") + roboczy);
        return {};
    }
    // the folder will hold the password: it is closed to others before anything goes in
    if (!QFile::setPermissions(bezKreski, kKatalogWlasciciela)) {
        ustawBladDefAR(blad, QStringLiteral("Nie ustawiono uprawnień katalogu ") + roboczy);
        return {};
    }
    if (!zachowaj)
        Robocze::UsunZawartoscKatalogu(roboczy);
    const QString folder = roboczy + nazwa + QLatin1Char('/');
    if (!QDir().mkpath(folder)) {
        ustawBladDefAR(blad, QStringLiteral("Nie utworzono katalogu ") + folder);
        return {};
    }
    return folder;
}

int Zastosuj(const TStanDefinicjiAR &s, const QString &nazwa, const TUslugiDefinicjiAR &u,
             QString *blad)
{
    const QString folder = PrzygotujKatalog(nazwa, s.NieAktualizujKonfiguracji, blad);
    if (folder.isEmpty())
        return kNieWyslano;
    const QString opis = folder + QStringLiteral("opis.txt");
    const QString plikPaczki = velmo::programPath(QLatin1String(kPlikPaczki));
    // whatever happens, the password leaves the disk with opis.txt and the pack
    const auto sprzatnij = [&] {
        QFile::remove(opis);
        QFile::remove(plikPaczki);
    };
    if (!ZapiszDefinicje(s, folder, u, blad)) {
        sprzatnij();
        return kNieWyslano;
    }
    QByteArray paczka;
    QString e;
    if (!Robocze::SpakujKatalogDoStrumienia(folder, paczka, &e)) {
        sprzatnij();
        ustawBladDefAR(blad, QStringLiteral("Nie spakowano katalogu ") + folder
                                     + QStringLiteral(": ") + e);
        return kNieWyslano;
    }
    if (!zapiszPlikPrywatnyDefAR(plikPaczki, paczka, blad)) {
        sprzatnij();
        return kNieWyslano;
    }
    const QByteArray nazwaCp = velmo::toCp1250(nazwa);
    int status = 0;
    if (u.Wyslij) {
        status = u.Wyslij(paczka, nazwaCp);
    } else {
        TOXMLDataBin bin;
        status = bin.WyslijDefAutoRaport(paczka, nazwaCp);
    }
    sprzatnij();
    return status;
}

} // namespace RaportyOkresowe2Konf
