/*
 * Prints a consignment note by drawing a scanned form over the page and writing the order's texts
 * on top. PunktRozladunku picks the unloading point, Dane gathers the texts from the order, the
 * editor fields and the area table, and Teksty turns them into positioned lines. Drukuj then runs
 * the print job, background first. Positions are fractions of the page width and height and the
 * fonts follow its longer side, so the layout scales with the printer's resolution. Miary is used
 * both for the layout and for the printer's L, which keeps the two in agreement.
 */
#include "planning/Zlec24_ListPrzewozowy.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "planning/Zlec24_EdSubl.h"
#include "planning/Zlec24_EdZlec.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/Drukara.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Obszary.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace Zlec24ListPrzewozowy {

int PunktRozladunku(const TRekBXML_Zlec24_Zlec &z, const std::vector<TRekSublicencja> &sublicencje,
                    const std::function<std::optional<int>(const QStringList &)> &wybierzKlienta)
{
    const auto &punkty = z.Punkty;
    if (punkty.empty())
        return -1;
    // The last point is the default and the first one with I_PD set replaces it: with four points
    // and the mark on index 2, the result is 2 instead of 3.
    int wynik = int(punkty.size()) - 1;
    for (std::size_t i = 0; i < punkty.size(); ++i)
        if (punkty[i].I_PD) {
            wynik = int(i);
            break;
        }
    if (z.Sublicencje.empty() || !wybierzKlienta)
        return wynik;
    // One line is added per sub-licence in the same order, so the chosen line number is also an
    // index into z.Sublicencje.
    QStringList linie;
    for (const TRekSublicencjaTrasy &s : z.Sublicencje)
        linie << TZlec24EdSublLogika::NazwaWyswietlana(sublicencje, s.I_SA);
    const std::optional<int> wybrana = wybierzKlienta(linie);
    // A cancelled or out-of-range choice keeps the point found above.
    if (!wybrana || *wybrana < 0 || *wybrana >= int(z.Sublicencje.size()))
        return wynik;
    // The first point whose area name equals S_SB exactly wins; if none does, the earlier result
    // stands.
    const QString &koniec = z.Sublicencje[std::size_t(*wybrana)].S_SB;
    for (std::size_t i = 0; i < punkty.size(); ++i)
        if (punkty[i].S_PA == koniec)
            return int(i);
    return wynik;
}

TRekZlec24_Wydruk Dane(const TRekBXML_Zlec24_Zlec &z, const TPolaEdytora &pola, int rozladunek,
                       const TOBXML_Obszary *obszary, const QString &kategoria)
{
    TRekZlec24_Wydruk d;
    d.NrZlecenia = pola.NrZlecenia;
    auto obszar = [&](int i, QString &nazwa, QString &adres) {
        // An index outside the points, such as the -1 PunktRozladunku gives for an order without
        // points, leaves both texts empty, as does an area that is not found.
        if (i < 0 || i >= int(z.Punkty.size()) || !obszary)
            return;
        if (const TRekObszary *o = obszary->ObszarWgNazwy(z.Punkty[std::size_t(i)].S_PA)) {
            nazwa = o->NZ;
            adres = o->AD;
        }
    };
    obszar(0, d.MiejsceZaladunku, d.AdresZaladunku);
    obszar(rozladunek, d.MiejsceRozladunku, d.AdresRozladunku);
    for (const QString &linia : pola.Ladunek) {
        // Each load line adds one entry to all three lists, even when a part is empty, so equal
        // indexes belong to the same row.
        const TZlec24EdZlec::TLadunek l = TZlec24EdZlec::RozbierzLadunek(linia);
        d.NazwyLadunku << l.Nazwa;
        d.Pojemnosci << l.Pojemnosc;
        d.Wagi << l.Waga;
    }
    d.Opis = pola.Opis;
    d.Naczepa = pola.Naczepa;
    d.Kategoria = kategoria;
    d.Kierowca = pola.Kierowca;
    d.Pojazd = pola.Pojazd;
    return d;
}

QString KategoriaPojazdu(std::int32_t sn)
{
    // Without the vehicle or category data the category is left blank on the form and printing can
    // go on.
    if (!OWarstwaBaz || !OCacheDanychB)
        return {};
    const TRekWBPojazd *p = OWarstwaBaz->PojazdWgSN(sn);
    return p ? OCacheDanychB->NazwaKategorii(p->Kategorie[0]) : QString();
}

TMiary Miary(int W, int H)
{
    TMiary m;
    // On a page of 2480 by 3508 dots, L is 3508 * 0.0125 = 43.85, rounded to 44; F1 is then 44, F2
    // 35 and F3 53. Taking the longer side gives the same sizes in portrait and landscape.
    m.L = velmo::roundHalfEvenToInt(std::max(W, H) * 0.0125);
    m.F1 = velmo::roundHalfEvenToInt((0.2 + 0.8) * m.L);
    m.F2 = velmo::roundHalfEvenToInt((0.2 + 0.6) * m.L);
    m.F3 = velmo::roundHalfEvenToInt((0.2 + 1.0) * m.L);
    return m;
}

std::vector<TTekstListu> Teksty(const TRekZlec24_Wydruk &d, int W, int H, TDateTime dzis)
{
    const TMiary m = Miary(W, H);
    auto x = [W](double f) {
        return velmo::roundHalfEvenToInt(f * W);
    };
    auto y = [H](double f) {
        return velmo::roundHalfEvenToInt(f * H);
    };
    std::vector<TTekstListu> t;
    // Returns the line's y so that the next text can be placed relative to it, as the addresses
    // are placed one F1 below the names.
    auto dodaj = [&t](int f, int px, int py, const QString &s) {
        t.push_back({f, px, py, s});
        return py;
    };
    const int y1 = dodaj(m.F1, x(0.05), y(0.08), d.MiejsceZaladunku);
    dodaj(m.F2, x(0.05), y1 + m.F1, d.AdresZaladunku);
    const int y3 = dodaj(m.F1, x(0.05), y(0.167), d.MiejsceRozladunku);
    dodaj(m.F2, x(0.05), y3 + m.F1, d.AdresRozladunku);
    dodaj(m.F3, x(0.80), y(0.04), d.NrZlecenia);
    const int y6 = dodaj(m.F1, x(0.55), y(0.135), d.Kategoria);
    const int y7 = dodaj(m.F1, x(0.55), y6 + m.F1, d.Kierowca);
    const int y8 = dodaj(m.F1, x(0.63), y7 + velmo::roundHalfEvenToInt(1.3 * m.F1), d.Pojazd);
    dodaj(m.F1, x(0.83), y8, d.Naczepa);
    dodaj(m.F2, x(0.05), y(0.28), d.AdresZaladunku);
    // Load rows are 1.2 font heights apart: with F1 at 44 the step is 52.8, rounded to 53.
    const int krok = velmo::roundHalfEvenToInt(1.2 * m.F1);
    int yl = y(0.39);
    for (qsizetype i = 0; i < d.NazwyLadunku.size(); ++i, yl += krok) {
        dodaj(m.F1, x(0.05), yl, d.NazwyLadunku[i]);
        // value() gives an empty text for a missing index, so a row with just a name still prints.
        dodaj(m.F1, x(0.43), yl, d.Pojemnosci.value(i));
        dodaj(m.F1, x(0.75), yl, d.Wagi.value(i));
    }
    dodaj(m.F1, x(0.053), y(0.655), d.Opis);
    const int y13 = dodaj(m.F1, x(0.28), y(0.825), QString::fromLatin1(Robocze::DataTekst(dzis)));
    dodaj(m.F2, x(0.05), y13 + m.F1, d.AdresZaladunku);
    return t;
}

QString PlikTla()
{
    return velmo::programFolder() + QStringLiteral("gfx/ListPrzewozowy.jpg");
}

namespace {

// Hides the bar also when printing is left by an exception.
struct PasekWydrukuListu
{
    PasekWydrukuListu() { velmo::ui().progressShow(QStringLiteral("Trwa wydruk..."), 20); }
    ~PasekWydrukuListu() { velmo::ui().progressHide(); }
    PasekWydrukuListu(const PasekWydrukuListu &) = delete;
    PasekWydrukuListu &operator=(const PasekWydrukuListu &) = delete;
};

// The form stretched over the page, printed in 21 strips of H / 20 rows each; the last strip
// holds the rows the first 20 leave and white below them.
void drukujTloListu(TODrukara &drukara, const QImage &obraz)
{
    const int W = drukara.W, H = drukara.H;
    const QImage tlo = obraz.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888);
    // With H = 3508 a strip has 175 rows; twenty of them cover 3500 and the last one takes the
    // remaining 8.
    const int h = H / 20;
    PasekWydrukuListu pasek;
    for (int i = 0; i <= 20; ++i) {
        // On a page lower than 20 rows h is 0, and an image of zero height would be null and could
        // not be painted on.
        QImage pas(W, std::max(h, 1), QImage::Format_RGB888);
        pas.fill(Qt::white);
        {
            QPainter p(&pas);
            p.drawImage(0, 0, tlo, 0, i * h, W, h);
        }
        drukara.RysujBitmape(pas, 0, i * h);
        velmo::ui().progressStep(1);
    }
}

} // namespace

bool Drukuj(TODrukara &drukara, const TRekZlec24_Wydruk &d, TDateTime dzis, const QString &plikTla,
            bool wybierzDrukarke)
{
    // The form is read before the printer is chosen or a job started, so an unreadable file leaves
    // nothing to undo.
    QImageReader czytnik(plikTla);
    const QImage obraz = czytnik.read();
    if (obraz.isNull()) {
        Robocze::Komunikat(QStringLiteral("Nie można wczytać formularza listu przewozowego:\r")
                                   + plikTla,
                           QStringLiteral("Błąd"));
        return false;
    }
    if (wybierzDrukarke && !drukara.WybierzDrukarke())
        return false;
    if (!drukara.RozpocznijWydruk())
        return false;
    if (QPainter *p = drukara.Plotno()) {
        p->setBrush(Qt::white);
        p->setPen(Qt::black);
    }
    const int W = drukara.W, H = drukara.H;
    const TMiary m = Miary(W, H);
    drukara.L = m.L;
    // A job has been started by now, so it is closed before the exception goes on to the caller.
    try {
        drukujTloListu(drukara, obraz);
    } catch (...) {
        drukara.ZakonczWydruk();
        throw;
    }
    // The texts must follow the background, which would otherwise cover them.
    for (const TTekstListu &t : Teksty(d, W, H, dzis)) {
        drukara.UstawCzcionke(t.czcionka);
        drukara.Tekst(t.x, t.y, t.tekst);
    }
    drukara.ZakonczWydruk();
    return true;
}

} // namespace Zlec24ListPrzewozowy
