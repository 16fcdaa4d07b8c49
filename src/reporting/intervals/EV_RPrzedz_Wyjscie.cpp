#include "reporting/intervals/EV_RPrzedz_Wyjscie.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "reporting/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "tables/BXML_EVPrzedzialy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace EV_RPrzedz_Wyjscie {

namespace {

QString dataWyjscia(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataTekst(t));
}

// A copy into the package; a failure is logged and left for the caller to count.
bool kopiuj(const QString &zrodlo, const QString &cel)
{
    if (Robocze::KopiujPlik(zrodlo, cel))
        return true;
    TraceAutoRP(QStringLiteral("Przedziały: nie skopiowano %1 do %2").arg(zrodlo, cel));
    return false;
}

// The path of a table of the same file name as `definicje`'s in the program folder's package.
QString sciezkaPaczki(const TOBXML_EVPrzedz &definicje)
{
    return velmo::programPath(QString::fromLatin1(kKatalogDefinicji)
                              + QFileInfo(definicje.PlikXML).fileName());
}

} // namespace

TTabela TabelaSzczegolow(const EV_RPrzedz::ListaLinii &linie, bool jedenPojazd)
{
    TTabela t;
    t.Kolumny = 3;
    t.Wiersze = int(linie.size()) + 1;
    const EV_RPrzedz::ListaLinii *l = &linie;
    t.Komorka = [l, jedenPojazd](int k, int w, TKomorkaDruku &c) {
        const EV_RPrzedz::TKomorkaLinii z = EV_RPrzedz::TekstKomorki(*l, k, w, jedenPojazd);
        c.Tekst = z.Tekst;
        c.Rozmiar = z.Rozmiar;
        c.Tlo = z.Tlo;
        c.Kolor = z.Kolor;
    };
    return t;
}

TTabela TabelaPodsumowania(const EV_RPrzedz::TPodsumowanieOkresow &p)
{
    TTabela t;
    t.Kolumny = p.LiczbaKolumn();
    t.Wiersze = int(p.Linie.size()) + 1;
    const EV_RPrzedz::TPodsumowanieOkresow *s = &p;
    t.Komorka = [s](int k, int w, TKomorkaDruku &c) {
        try {
            const EV_RPrzedz::TKomorkaPodsumowania z = s->TekstKomorkiPodsumowania(k, w);
            c.Tekst = z.Tekst;
            c.Rozmiar = z.Rozmiar;
            c.Tlo = z.Tlo;
            c.Kolor = z.Czcionka;
        } catch (const std::exception &) {
            // as the grid shows a cell that fails
            c.Tekst = QStringLiteral("error");
        }
    };
    return t;
}

int WierszeWydruku(Strona s, const TTabela &t)
{
    return s == Szczegoly ? t.Wiersze - 1 : t.Wiersze;
}

QString Tytul(Strona s)
{
    return s == Podsumowanie ? QStringLiteral("Raport przedziałów - podsumowanie")
                             : QStringLiteral("Raport przedziałów");
}

QStringList TytulyPDF(Strona s, const QString &pojazd, TDateTime od, TDateTime doKonca)
{
    return {Tytul(s), QStringLiteral("Pojazd: ") + pojazd,
            QStringLiteral("Od: ") + dataWyjscia(od) + QStringLiteral("  Do: ")
                    + dataWyjscia(doKonca)};
}

QString TytulWydruku(Strona s, const QString &pojazd)
{
    return pojazd + QStringLiteral(": ") + Tytul(s);
}

const QStringList &PlikiOpcji()
{
    static const QStringList p = {QString::fromLatin1(EV_ROgol_Opcje::kPlik),
                                  QString::fromLatin1(EV_ROgol_Opcje::kPlikMinCzasow),
                                  QString::fromLatin1(EV_RpPrzedzOpcje::kPlik)};
    return p;
}

bool PrzygotujAutoraport(const QString &folder, const TOBXML_EVPrzedz &definicje)
{
    // the definitions' folder first, with its parents: the package folder itself may be new
    const QString katalog = folder + QString::fromLatin1(kKatalogDefinicji);
    if (!QDir().mkpath(katalog)) {
        TraceAutoRP(QStringLiteral("Przedziały: nie utworzono folderu %1").arg(katalog));
        return false;
    }
    bool ok = true;
    for (const QString &plik : PlikiOpcji())
        ok = kopiuj(velmo::programPath(plik), folder + plik) && ok;
    // The table is stored compressed; the text file beside it exists only when it holds records
    // not yet taken into the compressed one (the table reads both), so it goes along then.
    const QString bin = definicje.PlikBin();
    ok = kopiuj(bin, katalog + QFileInfo(bin).fileName()) && ok;
    if (QFile::exists(definicje.PlikXML))
        ok = kopiuj(definicje.PlikXML, katalog + QFileInfo(definicje.PlikXML).fileName()) && ok;
    return ok;
}

QString DefinicjePaczki(const TOBXML_EVPrzedz &definicje)
{
    const QString xml = sciezkaPaczki(definicje);
    const QString bin = SzablonyPrzedzialow::PlikSzablonu(xml);
    return QFile::exists(bin) || QFile::exists(xml) ? xml : QString();
}

bool WczytajDefinicjePaczki(TOBXML_EVPrzedz &cel, const QString &sciezka)
{
    // the package is read as a template is: through a table object of its own, so that the
    // stored definitions of this workstation are neither read nor written
    return !sciezka.isEmpty() && SzablonyPrzedzialow::Wczytaj(cel, sciezka);
}

} // namespace EV_RPrzedz_Wyjscie
