/*
 * Turns the flat list of stay records into a tree of display rows and totals each field on the
 * way. A header record opens a branch together with its summary row, the stays after it hang under
 * that branch and add to the totals kept in the header's own record, and the summary text is
 * written once the next header or the end of the list closes the field. The implement values are
 * added last, into rows laid out beforehand by the caller. Tree rows hold raw pointers to the stay
 * records, so the list must stay alive and keep its records for as long as the tree is used.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <exception>

namespace Qarn_ROgRol_Obszary {

using Qarn_ROgRol_Strony::PoleNaglowek;
using Qarn_ROgRol_Strony::PolePobyt;

namespace {

// The format has to consume exactly one double. The decimal sign is a point whatever the locale,
// so 1234.5 with "%.2f km" gives "1234.50 km".
QString obsF(const char *format, double v)
{
    return QString::asprintf(format, v);
}

QString obsGodziny(std::int64_t minuty)
{
    // minutes shown as hours with two decimals: the seconds-to-minutes text of minutes
    return velmo::fromCp1250(Robocze::SekundyNaMinutyDziesietne(minuty));
}

QString obsTekst(const QByteArray &cp1250)
{
    return velmo::fromCp1250(cp1250);
}

// Values and captions are paired by index alone, so the array here and the list in
// PodpisyParametrow must keep the same length and order.
void obsDodajParametry(TObszaryItem &wiersz, const TRekRolPodsumowanie &r)
{
    const TGRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    const QStringList &podpisy = PodpisyParametrow();
    // A percentage that was not computed shows as "0 %", which differs from a computed zero, "0.00
    // %".
    const QString procentBez = r.Wyliczone ? obsF("%.2f %%", r.ProcentBez) : QStringLiteral("0 %");
    const QString procentZ = r.Wyliczone ? obsF("%.2f %%", r.ProcentZ) : QStringLiteral("0 %");
    // PowBrutto and PowNetto are divided by 10000, from square metres to hectares, so 25000 shows
    // as "2.50 ha"; PowPrzyrzadu is already in hectares and goes in unchanged.
    const QString wartosci[13] = {
            obsF("%.2f km", r.Dystans),
            obsF("%.2f km", r.DystansNaHa),
            obsF("%.2f L", s.ZuzycieLicznik()),
            obsF("%.2f L", r.PaliwoCANNaHa),
            obsF("%.2f L", s.ZuzyciePoziom()),
            obsF("%.2f L", r.PaliwoNaHa),
            obsGodziny(s.PrzyrostMotogodzin()),
            obsF("%.2f ha", r.PowBrutto / 10000),
            obsF("%.2f ha", r.PowNetto / 10000),
            obsF("%.2f ha", r.PowPrzyrzadu),
            procentBez,
            procentZ,
            r.Efektywnosc > 0 ? obsF("%.2f %%", r.Efektywnosc) : QStringLiteral("0 %"),
    };
    for (int i = 0; i < 13; ++i) {
        TObszaryItem p;
        p.Poziom = PoziomParametr;
        p.Podsumowanie = podpisy[i];
        p.Wejscie = wartosci[i];
        p.StylTresci = QStringLiteral("cxSzczegolyWejscRozwiniecie");
        p.StylGoracy = QStringLiteral("cxSzczegolyWejscRozwiniecie_pods");
        wiersz.Dzieci.push_back(std::move(p));
    }
}

// Everything is a plain sum, the efficiency and percentages included: stays of 80 and 90 per cent
// leave 170 in the header. LiczbaWynikow tells how many stays went into the sums.
void obsDodajDoSum(TSumyPolaPokrycia &h, const TRekRolPodsumowanie &r)
{
    const TGRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    h.Dystans += r.Dystans;
    h.DystansNaHa += r.DystansNaHa;
    h.PaliwoCANNaHa += r.PaliwoCANNaHa;
    h.Zapas1 += r.Zapas;
    h.PaliwoCAN += s.ZuzycieLicznik();
    h.Paliwo += s.ZuzyciePoziom();
    h.PaliwoNaHa += r.PaliwoNaHa;
    h.Zapas2 += 0;
    h.PowBezWykluczenHa += r.PowBrutto / 10000;
    h.PowZWykluczeniamiHa += r.PowNetto / 10000;
    h.PowPrzyrzadu += r.PowPrzyrzadu;
    h.Motogodziny += s.PrzyrostMotogodzin();
    h.Efektywnosc += r.Efektywnosc;
    h.ProcentBez += r.ProcentBez;
    h.ProcentZ += r.ProcentZ;
    ++h.LiczbaWynikow;
}

// Step 6: the implement values of the input-line counters added into the implement rows.
void obsWartosciPrzyrzadow(WierszePrzyrzadow &wiersze, const TParametryDrzewa &p)
{
    // The values are added to what the rows already hold, so the rows must be laid out afresh
    // before each build or the figures accumulate. Without a whole-period summary they stay as
    // they were laid out.
    if (!p.Calosc)
        return;
    const std::vector<TGRekLinieWirtZlicz> &liczniki = p.Calosc->LinieWirt;
    // Rows and counters belong together by position; whatever the longer of the two lists has
    // beyond the shorter is left alone.
    for (std::size_t i = 0; i < wiersze.size() && i < liczniki.size(); ++i) {
        std::vector<TPodsOgWeItemChild> &dzieci = wiersze[i];
        if (dzieci.empty())
            continue;
        const QString &nazwa = dzieci[0].Nazwa;
        const TGRekLinieWirtZlicz *c = nullptr;
        // For kind 1 the counter is looked up by name among all of them and the first match wins;
        // for other kinds the counter at the same position counts, and only if it bears the name.
        if (liczniki[i].Rodzaj == 1) {
            for (const TGRekLinieWirtZlicz &k : liczniki)
                if (k.Nazwa == nazwa) {
                    c = &k;
                    break;
                }
        } else if (liczniki[i].Nazwa == nazwa) {
            c = &liczniki[i];
        }
        if (!c)
            continue;
        const double minuty = c->Motogodziny;
        // Fuel is counted in tenths of a litre: 125 becomes 12.5.
        const double litry = c->Paliwo / 10.0;
        // The value is in minutes, and the seconds-to-minutes helper serves because the same
        // division by 60 yields hours.
        const double godziny = Qarn_RolnictwoObliczenia::SekundyNaMinuty(c->Motogodziny);
        const double km = c->Dystans / 1000.0;
        // The width is in centimetres: 300 cm over 2 km is 300 * 2 / 1000 = 0.6 ha. A missing
        // lookup function counts as width 0, which gives 0 ha.
        const double ha = c->Dystans < 1
                                  ? 0
                                  : (p.Szerokosc ? p.Szerokosc(c->Nazwa) : 0) * km / 1000;
        // The order must follow the implement rows under a line: minutes, litres, litres per hour,
        // kilometres, hectares. With no working time the hourly figure is 0 instead of a division
        // by zero.
        const double wartosci[5] = {minuty, litry, godziny != 0 ? litry / godziny : 0, km, ha};
        // a line of another vehicle has a single row: it shows the first value
        for (std::size_t k = 0; k < dzieci.size() && k < 5; ++k)
            dzieci[k].Wartosc += wartosci[k];
    }
}

} // namespace

const QStringList &PodpisyParametrow()
{
    static const QStringList p{QStringLiteral("Przejechany dystans"),
                               QStringLiteral("Dystans na 1 ha"),
                               QStringLiteral("Zużycie paliwa (CAN)"),
                               QStringLiteral("Spalanie (CAN) na 1 ha"),
                               QStringLiteral("Zużycie paliwa"),
                               QStringLiteral("Spalanie na 1 ha"),
                               QStringLiteral("Motogodziny"),
                               QStringLiteral("Powierzchnia obszaru (bez wykluczeń)"),
                               QStringLiteral("Powierzchnia obszaru (z wykluczeniami)"),
                               QStringLiteral("Powierzchnia (szer. przyrządu)"),
                               QStringLiteral("% wykonania (bez wykluczeń)"),
                               QStringLiteral("% wykonania (z wykluczeniami)"),
                               QStringLiteral("Efektywność")};
    return p;
}

QString TekstSumyPola(const TSumyPolaPokrycia &s)
{
    const QString sep = QStringLiteral(" / ");
    return QStringLiteral("Motogodziny: ") + obsGodziny(s.Motogodziny) + sep
           + QString::fromUtf8("Zuż. paliwa (CAN): ") + obsF("%.2f L", s.PaliwoCAN) + sep
           + QString::fromUtf8("Zuż. paliwa: ") + obsF("%.2f L", s.Paliwo) + sep
           + QStringLiteral("Pow. obszaru (z wykl): ") + obsF("%.2f ha", s.PowZWykluczeniamiHa)
           + sep + QString::fromUtf8("Pow. (szer. przyrządu): ") + obsF("%.2f ha", s.PowPrzyrzadu)
           + sep + QStringLiteral("Dystans: ") + obsF("%.2f km", s.Dystans);
}

// An exception leaves the tree as far as it was built, so the caller should use it only after a
// true result.
bool BudujDrzewoObszarow(ListaPobytow &pobyty, DrzewoObszarow &drzewo, WierszePrzyrzadow &wiersze,
                         const TParametryDrzewa &p)
{
    drzewo.clear();
    try {
        TRekRolPodsObszar *naglowek = nullptr;
        // Positions are kept instead of pointers because each push_back may move the top-level
        // rows in memory.
        std::size_t wezel = 0, suma = 0; // positions in the tree of the header and its summary
        bool jestSuma = false;
        int licznik = 1;
        // TekstSumyPola never returns an empty text, so an empty one means the field's summary is
        // still to be written. Before the first header there is nothing to close.
        const auto zapiszSume = [&] {
            if (naglowek && jestSuma && drzewo[suma].Podsumowanie.isEmpty())
                drzewo[suma].Podsumowanie = TekstSumyPola(naglowek->Rol.Sumy);
        };
        for (auto &r : pobyty) {
            if (r->Rodzaj == PoleNaglowek) {
                zapiszSume();
                naglowek = r.get();
                // The totals live in the record and outlast the tree; without this reset a second
                // build from the same list would double them.
                naglowek->Rol.Sumy = TSumyPolaPokrycia();
                TObszaryItem h;
                h.Poziom = PoziomPole;
                h.StylTresci = h.StylGoracy = QStringLiteral("cxObszarGlownaBelka");
                h.Pole = r->NazwaPola;
                h.Wjazd = QStringLiteral("Pobyty: ") + QString::number(r->Numer) + QStringLiteral(" [")
                          + obsTekst(Robocze::CzasTrwaniaTekst(r->CzasTrwania)) + QLatin1Char(']');
                h.Pobyt = r.get();
                drzewo.push_back(std::move(h));
                wezel = drzewo.size() - 1;
                // The summary row is a sibling placed right after the field's row, not one of its
                // children. Its text waits until all stays of the field are summed.
                TObszaryItem s;
                s.Poziom = PoziomSuma;
                s.StylTresci = s.StylGoracy = QStringLiteral("cxPrzebiegiSuma");
                s.Pobyt = r.get();
                drzewo.push_back(std::move(s));
                suma = drzewo.size() - 1;
                jestSuma = true;
                licznik = 1;
                continue;
            }
            // Stays that come before the first header have no branch to hang on and are skipped,
            // as are records of other kinds.
            if (r->Rodzaj != PolePobyt || !naglowek)
                continue;
            TObszaryItem w;
            w.Poziom = PoziomPobyt;
            w.Numer = licznik++;
            w.StylTresci = QStringLiteral("cxWartoscContent");
            w.StylGoracy = QStringLiteral("cxWartoscHotTrack");
            w.Wejscie = r->Rol.NazwaPrzyrzadu;
            w.Wjazd = obsTekst(Robocze::DataCzasTekst(r->Czas));
            w.Wyjazd = obsTekst(Robocze::DataCzasTekst(r->Czas + r->CzasTrwania));
            w.CzasTrwania = obsTekst(Robocze::CzasTrwaniaTekst(r->CzasTrwania));
            w.Licznik = QString::number(r->Licznik / 1000) + QStringLiteral(" km");
            w.Pobyt = r.get();
            // A stay without a result still gets its numbered row, but no parameter rows and no
            // share in the totals.
            if (r->Rol.JestWynik) {
                obsDodajDoSum(naglowek->Rol.Sumy, r->Rol);
                obsDodajParametry(w, r->Rol);
            }
            drzewo[wezel].Dzieci.push_back(std::move(w));
        }
        // No header follows the last field, so its summary is written here.
        zapiszSume();
        obsWartosciPrzyrzadow(wiersze, p);
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(p.FolderLogu),
                                   QStringLiteral("Excn.log"), e);
        return false;
    }
    return true;
}

// Rows are appended without clearing the output. The pointers lead into the tree and become
// invalid once its vectors change.
void Splaszcz(const DrzewoObszarow &drzewo, std::vector<const TObszaryItem *> &wynik)
{
    for (const TObszaryItem &w : drzewo) {
        wynik.push_back(&w);
        Splaszcz(w.Dzieci, wynik);
    }
}

} // namespace Qarn_ROgRol_Obszary
