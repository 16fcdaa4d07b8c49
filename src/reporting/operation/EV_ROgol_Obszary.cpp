/*
 * Turns a vehicle's event list into the rows of the area page and renders those rows as grid
 * cells. WyznaczObszary passes once over the time-ordered events, opening a row at each area
 * entry, then groups the rows under heads, adds the operating-area total and the country
 * stretches, and attaches the notes last, when the rows' keys are settled. KomorkaObszary reads
 * the finished rows through a TKontekstKomorek and changes nothing in them. TStronaObszarow keeps
 * the rows between the two, so Wyznacz has to run before cells show more than headings.
 */
#include "reporting/operation/EV_ROgol_Obszary.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/common/CacheUwag.h"

#include <algorithm>

namespace EV_ROgol_Obszary {

namespace {

using R = TRekZdarzenie;
using velmo::kolorRGB;
using velmo::TColor;

// Looks at all four slots without stopping at an empty one, so an id behind a gap is found too.
bool zawiera(const R &e, std::int32_t id)
{
    for (int s = 1; s <= 4; ++s)
        if (e.Obszar(s) == id)
            return true;
    return false;
}

// Cut to a field's capacity in characters (which the files keep as bytes).
QString przytnij(const QString &s, int n)
{
    return s.size() > n ? s.left(n) : s;
}

// The caller's odometer source wins; without one the event's Licznik2 is read. Stays, communicator
// lines and country stretches all go through here, so their readings stay comparable.
std::int32_t licznik(const TParametry &p, const R &e)
{
    return p.Licznik ? p.Licznik(e) : e.Licznik2();
}

// Builds the stay that begins at event i by looking ahead for its end. This needs z in ascending
// time, since the scan gives up at the first event later than koniec. The stay's number is not set
// here; it is given when the rows are grouped.
std::unique_ptr<TRekPobytObszaru> pobyt(const std::vector<R> &z, int i, std::int32_t obszar,
                                        TDateTime koniec, const TParametry &p)
{
    auto w = std::make_unique<TRekPobytObszaru>();
    w->Rodzaj = Pobyt;
    w->Id = obszar;
    w->Wjazd = z[size_t(i)].Czas();
    w->Licznik = licznik(p, z[size_t(i)]);
    // the end: the first event out of the area, the last one of the range, or of the list
    const int n = int(z.size());
    int k = n - 1;
    for (int j = i + 1; j < n; ++j) {
        if (z[size_t(j)].Czas() > koniec) {
            // The last event inside the range closes the stay. When that is event i itself, the
            // stay is kept with a time of 0.
            k = j - 1;
            break;
        }
        if (!zawiera(z[size_t(j)], obszar)) {
            // The time runs to the first event outside the area, so the leg from the last event
            // inside up to that one still belongs to the stay.
            k = j;
            break;
        }
    }
    w->Czas = z[size_t(k)].Czas() - w->Wjazd;
    std::int32_t tMin = 0, tMax = 0;
    // Limits count only above 0, and a stay exactly on a limit passes: with tMin 10 and tMax 60, 9
    // minutes sets MinNieosiagniety to 10, 61 minutes sets MaxPrzekroczony to 60, and 10 or 60
    // minutes set neither.
    if (p.ParametryObszaru && p.ParametryObszaru(obszar, tMin, tMax)) {
        const std::int64_t d = Robocze::RoznicaMinut(w->Czas);
        if (tMin > 0 && d < tMin)
            w->MinNieosiagniety = tMin;
        if (tMax > 0 && d > tMax)
            w->MaxPrzekroczony = tMax;
    }
    return w;
}

} // namespace

std::int32_t StatusKomunikatora(const R &e)
{
    return e.Flaga1(R::F1_Kodowane) ? e.KodZdarzenia() : 0;
}

bool ZdarzeniaKomunikatora(const std::vector<R> &z)
{
    return std::any_of(z.begin(), z.end(), [](const R &e) { return StatusKomunikatora(e) > 0; });
}

// Rebuilds the list from nothing. The range end comes before its start in the parameters, and both
// have one type, so swapped arguments would still compile.
void WyznaczObszary(const std::vector<R> &z, TDateTime koniec, TDateTime poczatek,
                    const TParametry &p, ListaPobytow &wiersze)
{
    wiersze.clear();
    ListaPobytow rows;
    // Areas of the previous event in the range, all 0 at first. An area the vehicle was already in
    // when the range began is therefore opened at the first event of the range, with that event's
    // time as the entry.
    std::array<std::int32_t, 4> poprzednie{};
    int pierwsze = -1, ostatnieObejrzane = -1;
    const int n = int(z.size());
    for (int i = 0; i < n; ++i) {
        const R &e = z[size_t(i)];
        if (e.Czas() < poczatek)
            continue;
        // Set before the range check, so it may point at the first event past the range; the last
        // country stretch is closed with that event.
        ostatnieObejrzane = i;
        if (e.Czas() > koniec)
            break;
        if (pierwsze < 0)
            pierwsze = i;
        const std::int32_t status = StatusKomunikatora(e);
        for (int s = 1; s <= 4; ++s) {
            const std::int32_t a = e.Obszar(s);
            if (a <= 0)
                continue;
            // The search covers all previous slots, so an area that only moved to another slot
            // because some other id came or went does not start a new stay.
            if (std::find(poprzednie.begin(), poprzednie.end(), a) == poprzednie.end())
                rows.push_back(pobyt(z, i, a, koniec, p));
            // One line per area slot in use, so a status sent inside two areas appears under both
            // heads.
            if (status > 0 && p.Komunikator) {
                auto w = std::make_unique<TRekPobytObszaru>();
                w->Rodzaj = Komunikator;
                w->Id = a;
                w->Wjazd = e.Czas();
                w->Licznik = licznik(p, e);
                w->NazwaStatusu
                        = przytnij(p.NazwaZdarzenia ? p.NazwaZdarzenia(status) : QString(), 80);
                w->TekstStatusu = przytnij(velmo::fromCp1250(e.TekstZdarzenia()), 80);
                rows.push_back(std::move(w));
            }
        }
        // Replaced only after all slots were compared; doing it in the loop above would compare
        // the event partly with itself.
        for (int s = 1; s <= 4; ++s)
            poprzednie[size_t(s - 1)] = e.Obszar(s);
    }

    // by area, then by entry; the stay before the communicator line of the same event
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        if (a->Id != b->Id)
            return a->Id < b->Id;
        return a->Wjazd < b->Wjazd;
    });
    // Each turn takes one run of equal ids, first numbering and summing it and only then moving
    // its rows out. Stays of 20 and 35 minutes get numbers 1 and 2, and their head gets Numer 2
    // and 55 minutes; communicator lines are not counted.
    for (std::size_t k = 0; k < rows.size();) {
        std::size_t koniecObszaru = k;
        int numer = 0;
        TDateTime suma = 0;
        for (; koniecObszaru < rows.size() && rows[koniecObszaru]->Id == rows[k]->Id;
             ++koniecObszaru) {
            TRekPobytObszaru &w = *rows[koniecObszaru];
            if (w.Rodzaj != Pobyt)
                continue;
            w.Numer = ++numer;
            suma += w.Czas;
        }
        // Copied while rows[k] still owns its record, since the loop below moves the pointers
        // away. The copy gives the head its Id and Wjazd, both needed for its note key.
        auto h = std::make_unique<TRekPobytObszaru>(*rows[k]);
        h->Rodzaj = Naglowek;
        h->Nazwa = przytnij(p.NazwaObszaru ? p.NazwaObszaru(h->Id) : QString(), 40);
        h->Adres = przytnij(p.TekstObszaru ? p.TekstObszaru(h->Id) : QString(), 250);
        h->Numer = numer;
        h->Czas = suma;
        h->MaxPrzekroczony = h->MinNieosiagniety = 0;
        h->NazwaStatusu.clear();
        h->TekstStatusu.clear();
        wiersze.push_back(std::move(h));
        for (; k < koniecObszaru; ++k)
            wiersze.push_back(std::move(rows[k]));
    }

    // the operating areas of this vehicle
    std::int32_t pobytyDzialania = 0;
    TDateTime czasDzialania = 0;
    const QString dzialanie = QString::fromUtf8(kObszarDzialania);
    for (auto &w : wiersze) {
        if (w->Rodzaj != Naglowek || !p.KategorieObszaru)
            continue;
        std::array<QString, 3> kategorie;
        if (!p.KategorieObszaru(w->Nazwa, kategorie) || kategorie[0] != dzialanie
            || kategorie[2] != p.NazwaPojazdu)
            continue;
        // Changed only after the category lookup, which goes by the plain name. The mark has 17
        // characters, so a 30-character name keeps just the first 10 of them after the cut to 40.
        w->Nazwa = przytnij(w->Nazwa + QString::fromUtf8(kDopiskiDzialania), 40);
        pobytyDzialania += w->Numer;
        czasDzialania += w->Czas;
    }
    if (pobytyDzialania > 0) {
        // Appended after the loop, because growing the list inside it would invalidate the
        // iteration. The total is a sum over heads, so time spent in two operating areas at once
        // counts for each.
        auto t = std::make_unique<TRekPobytObszaru>();
        t->Rodzaj = Naglowek;
        t->Id = 0;
        t->Nazwa = QString::fromUtf8(kLacznieDzialania);
        t->Numer = pobytyDzialania;
        t->Czas = czasDzialania;
        wiersze.push_back(std::move(t));
    }

    // the countries: a row per stretch of one country id, closed by the next country's first
    // event, the last by the last event looked at (the first one after the range, or the list's
    // last)
    {
        auto h = std::make_unique<TRekPobytObszaru>();
        h->Rodzaj = NaglowekKrajow;
        wiersze.push_back(std::move(h));
    }
    if (pierwsze >= 0) {
        // A plain pointer to a record that the list owns. It survives the vector's growth, because
        // only the unique_ptrs move and the records stay where they are.
        TRekPobytObszaru *otwarty = nullptr;
        // Licznik holds the odometer at entry until this turns it into a distance, so it may run
        // only once per row: 120000 at entry and 185500 at the close leave 65500.
        const auto zamknij = [&](const R &e) {
            otwarty->Licznik = licznik(p, e) - otwarty->Licznik;
            otwarty->Czas = e.Czas() - otwarty->Wjazd;
        };
        const auto otworz = [&](const R &e) {
            auto w = std::make_unique<TRekPobytObszaru>();
            w->Rodzaj = PobytWKraju;
            w->Id = e.CKR();
            w->Nazwa
                    = przytnij(p.NazwaKraju && e.CKR() > 0 ? p.NazwaKraju(e.CKR()) : QString(), 40);
            w->Wjazd = e.Czas();
            w->Licznik = licznik(p, e);
            otwarty = w.get();
            wiersze.push_back(std::move(w));
        };
        for (int i = pierwsze; i < n; ++i) {
            const R &e = z[size_t(i)];
            if (e.Czas() > koniec)
                break;
            if (!otwarty) {
                otworz(e);
            } else if (e.CKR() != otwarty->Id) {
                // One event closes the old country and opens the next, so the stretches join
                // without a gap.
                zamknij(e);
                otworz(e);
            }
        }
        // The event at pierwsze lies in the range and has opened a row, so otwarty is set here.
        zamknij(z[size_t(ostatnieObejrzane)]);
    }

    // the notes of the rows
    TOCacheUwag *uwagi = p.Uwagi ? p.Uwagi : OCacheUwag;
    for (auto &w : wiersze) {
        if (!uwagi)
            break;
        // The code in the key includes the row kind, because a head shares Wjazd with its first
        // stay: for area 57 the two codes are 10000057 and 20000057.
        const TOCacheUwag::Wynik u
                = uwagi->PobierzUwage(kRodzajUwag, p.SN, w->Wjazd, KodWiersza(*w));
        w->Uwaga = przytnij(u.tekst, kDlugoscUwagi);
        w->KolorNapisuUwagi = u.kolorNapisu;
        w->KolorTlaUwagi = u.kolorTla;
    }
}

// The store receives the already cut w.Uwaga, so row and store hold the same text. The sn has to
// be the one the rows were built with, or the next build looks the note up under another key.
bool ZapiszUwage(TRekPobytObszaru &w, const QString &tekst, TColor napis, TColor tlo,
                 std::int32_t sn, TOCacheUwag *uwagi)
{
    w.Uwaga = przytnij(tekst, kDlugoscUwagi);
    w.KolorNapisuUwagi = napis;
    w.KolorTlaUwagi = tlo;
    TOCacheUwag *c = uwagi ? uwagi : OCacheUwag;
    return c && c->ZapiszUwage(kRodzajUwag, sn, w.Wjazd, KodWiersza(w), w.Uwaga, napis, tlo);
}

// --- cells -------------------------------------------------------------------------------------

namespace {

const TColor kTloNaglowka = kolorRGB(242, 0, 71);
const TColor kTloGlowy = kolorRGB(252, 251, 176);
const TColor kTloPobytu = kolorRGB(255, 251, 240);
const TColor kTloKraju = kolorRGB(255, 251, 220);
const TColor kTloKrajow = kolorRGB(255, 251, 200);
const TColor kTloKomunikatora = kolorRGB(217, 231, 255);
const TColor kCzerwony = kolorRGB(255, 0, 0);
const TColor kZolty = kolorRGB(255, 255, 0);

// Column 1 has no fixed text here; KomorkaObszary chooses its heading by the communicator flag.
const char *const kNaglowki[kRodzajeObszarow]
        = {"Nr", nullptr, "Wjazd", "Wyjazd", "Czas", "Stan licznika", "Adres", "Uwagi"};

QString t(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString czas(TDateTime span)
{
    return t(Robocze::CzasTrwaniaTekst(span));
}

QString data(TDateTime d)
{
    return t(Robocze::DataCzasTekst(d));
}

QString tekst(int rodzaj, const TRekPobytObszaru &w, const TKontekstKomorek &ctx)
{
    const bool csv = ctx.EksportCSV;
    // Metres are cut down to whole kilometres, not rounded: 65500 gives "65km", or a bare "65" for
    // CSV.
    const auto kilometry = [csv](std::int32_t m) {
        QString s = QString::number(m / 1000);
        if (!csv)
            s += QLatin1String("km");
        return s;
    };
    if (rodzaj == kKolumnaUwag) {
        if (w.Rodzaj == NaglowekKrajow)
            return {};
        return w.Uwaga;
    }
    switch (w.Rodzaj) {
    case Naglowek:
        switch (rodzaj) {
        case 1:
            return w.Nazwa;
        case 2:
            return QStringLiteral("Pobyty: ") + QString::number(w.Numer) + QStringLiteral(" [")
                   + czas(w.Czas) + QStringLiteral("]");
        case 6:
            return w.Adres;
        default:
            return {};
        }
    case Pobyt:
        switch (rodzaj) {
        case 0:
            return QStringLiteral(" ") + QString::number(w.Numer);
        case 2:
            return data(w.Wjazd);
        case 3:
            // The exit is not stored but worked out from the entry and the length, so changing
            // Czas also moves the exit shown.
            return data(w.Wjazd + w.Czas);
        case 4: {
            QString s = czas(w.Czas);
            // The limits are in minutes and the formatter takes seconds. Widening to 64 bits
            // happens before the multiplication, so the product cannot overflow.
            if (w.MinNieosiagniety > 0)
                s += QStringLiteral(" [TMin:")
                     + t(Robocze::SekundyTekstKrotki(std::int64_t(w.MinNieosiagniety) * 60))
                     + QStringLiteral("]");
            if (w.MaxPrzekroczony > 0)
                s += QStringLiteral(" [TMax:")
                     + t(Robocze::SekundyTekstKrotki(std::int64_t(w.MaxPrzekroczony) * 60))
                     + QStringLiteral("]");
            return s;
        }
        case 5:
            return kilometry(w.Licznik);
        default:
            return {};
        }
    case PobytWKraju:
        switch (rodzaj) {
        case 0:
            return QStringLiteral(" ");
        case 1:
            return w.Nazwa;
        case 2:
            return data(w.Wjazd);
        case 3:
            return data(w.Wjazd + w.Czas);
        case 4:
            return czas(w.Czas);
        case 5:
            return kilometry(w.Licznik);
        default:
            return {};
        }
    case NaglowekKrajow:
        switch (rodzaj) {
        case 0:
            return QStringLiteral(" ");
        case 1:
            return QStringLiteral("Pobyty w krajach");
        case 5:
            return QStringLiteral("Dystans");
        default:
            return {};
        }
    case Komunikator:
        switch (rodzaj) {
        case 1:
            return QStringLiteral("  RQ: ") + w.NazwaStatusu + QStringLiteral(": ")
                   + w.TekstStatusu;
        // A status is a moment and not a span, so the entry and exit columns show the same time.
        case 2:
        case 3:
            return data(w.Wjazd);
        case 5:
            return kilometry(w.Licznik);
        default:
            return {};
        }
    default:
        return {};
    }
}

TColor tlo(const TRekPobytObszaru &w)
{
    switch (w.Rodzaj) {
    case Naglowek:
        return kTloGlowy;
    case PobytWKraju:
        return kTloKraju;
    case NaglowekKrajow:
        return kTloKrajow;
    case Komunikator:
        return kTloKomunikatora;
    default:
        return kTloPobytu;
    }
}

} // namespace

void KomorkaObszary(int rodzaj, int wiersz, const TKontekstKomorek &ctx, TKomorkaDruku &k)
{
    // Reset first, so that the early returns below leave a blank cell and nothing of what the
    // caller passed in.
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    k.Kolor = velmo::kKolorCzarny;
    if (rodzaj < 0 || rodzaj >= kRodzajeObszarow)
        rodzaj = 0;
    // Headings are answered before the list is looked at, so they show even when there are no
    // results.
    if (wiersz == 0) {
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        k.Tekst = rodzaj == 1 ? (ctx.ZdarzeniaKomunikatora ? QStringLiteral("Obszar / Komunikator")
                                                           : QStringLiteral("Obszar"))
                              : QString::fromUtf8(kNaglowki[rodzaj]);
        return;
    }
    if (!ctx.Wiersze || ctx.BrakWynikow || wiersz > int(ctx.Wiersze->size()))
        return;
    const TRekPobytObszaru &w = *(*ctx.Wiersze)[size_t(wiersz - 1)];
    k.Tlo = tlo(w);
    if (w.Rodzaj == Pobyt && (w.MinNieosiagniety > 0 || w.MaxPrzekroczony > 0)) {
        k.Tlo = kCzerwony;
        k.Kolor = kZolty;
    }
    // Comes after the limit colours, so a note's own colours win in this column; a stored 0 leaves
    // the colour chosen so far.
    if (rodzaj == kKolumnaUwag && w.Rodzaj != NaglowekKrajow) {
        if (w.KolorNapisuUwagi != 0)
            k.Kolor = w.KolorNapisuUwagi;
        if (w.KolorTlaUwagi != 0)
            k.Tlo = w.KolorTlaUwagi;
    }
    k.Tekst = tekst(rodzaj, w, ctx);
}

TStronaObszarow::TStronaObszarow()
    : Kolejnosc(velmo::OperationReportColumnOrders::PobytyObs())
{}

void TStronaObszarow::Wyznacz(const std::vector<R> &zdarzenia, TDateTime koniec, TDateTime poczatek,
                              const TParametry &p)
{
    WyznaczObszary(zdarzenia, koniec, poczatek, p, Wiersze);
    // The member of the same name hides the free function here, hence the namespace. The flag
    // covers all the events passed in, not only those in the range.
    ZdarzeniaKomunikatora = EV_ROgol_Obszary::ZdarzeniaKomunikatora(zdarzenia);
    SN = p.SN;
    BrakWynikow = false;
}

void TStronaObszarow::Wyczysc()
{
    Wiersze.clear();
    BrakWynikow = true;
    ZdarzeniaKomunikatora = false;
}

TKontekstKomorek TStronaObszarow::Kontekst(bool eksportCSV) const
{
    TKontekstKomorek k;
    // Points at the page's own list instead of copying it, so the context must not outlive the
    // page.
    k.Wiersze = &Wiersze;
    k.EksportCSV = eksportCSV;
    k.BrakWynikow = BrakWynikow;
    k.ZdarzeniaKomunikatora = ZdarzeniaKomunikatora;
    return k;
}

int TStronaObszarow::UlozKolumny()
{
    Kolejnosc.PrzygotujKolejnosc();
    return Kolejnosc.LiczbaKolumn();
}

// Grid row 0 is the heading and gives nullptr as well. The record still belongs to Wiersze, so the
// pointer is dead after the next Wyznacz or Wyczysc.
TRekPobytObszaru *TStronaObszarow::Wiersz(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(Wiersze.size()))
        return nullptr;
    return Wiersze[size_t(wiersz - 1)].get();
}

} // namespace EV_ROgol_Obszary
