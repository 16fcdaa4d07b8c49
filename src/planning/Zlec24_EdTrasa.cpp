/*
 * Edits the points of a route in place and works out the length of its legs. Pokaz comes first: it
 * clears the intermediate points and looks up the centre of each point's area, on which the
 * distances depend. What belongs to a leg, its kilometres and intermediate points, is kept at the
 * point where the leg ends, so point 0 has none. The window is reached through the functions in
 * uslugi, each of which may be unset.
 */
#include "planning/Zlec24_EdTrasa.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"

#include <cmath>

namespace {

// Degrees become whole millionths, longitude in x and latitude in y: 52.2297 is stored as
// 52229700. Rounding keeps a product that falls a hair short from losing a unit.
velmo::MicroPoint mikro(double dl, double szer)
{
    return {std::int32_t(std::llround(dl * 1e6)), std::int32_t(std::llround(szer * 1e6))};
}

// The whole days a stored time carries beyond its time of day are kept when the time control
// gives back the same time of day: the control knows no days, and a plain "OK" must not move a
// point that the start-time shift placed after midnight back into the first day.
TDateTime czasZKontrolki(TDateTime dawny, TDateTime wpisany)
{
    // Without a whole day in the old time there is nothing to keep, and a negative entry means no
    // time and must pass through unchanged.
    if (dawny < 1 || wpisany < 0)
        return wpisany;
    const double dni = std::floor(dawny);
    const double pora = dawny - dni;
    // A stored 1.25 is 6:00 on the second day. If the control gives 0.25 the 1.25 stays; if it
    // gives 0.5 the time was really changed and 0.5 is taken. Differences under one second count
    // as the same time.
    return std::abs(pora - wpisany) < 1.0 / 86400 ? dawny : wpisany;
}

} // namespace

TZlec24EdTrasaLogika::TZlec24EdTrasaLogika(TRekBXML_Zlec24_Trasa &trasa)
    : Trasa(trasa)
{}

void TZlec24EdTrasaLogika::Pokaz(const TOBXML_Obszary *obszary)
{
    TrasaDrogowa.clear();
    for (TRekPunktTrasyZlec24 &p : Trasa.Punkty) {
        p.LiczbaPosrednich = 0;
        p.Posrednie = {};
    }
    // The pair names an intermediate point waiting to be removed, and all of those have just been
    // cleared.
    UsuwanyPunkt = UsuwanyNumer = -1;
    UzupelnijSrodkiPunktow(obszary);
}

void TZlec24EdTrasaLogika::UzupelnijSrodkiPunktow(const TOBXML_Obszary *obszary)
{
    for (TRekPunktTrasyZlec24 &p : Trasa.Punkty) {
        const TRekObszary *o = obszary ? obszary->ObszarWgNazwy(p.S_PA) : nullptr;
        // A centre of 0 stands for an area that was not found, and WyliczOdleglosci passes over
        // legs that touch such a point.
        p.SrodekDl = o ? (o->X1 + o->X2) / 2 : 0;
        p.SrodekSz = o ? (o->Y1 + o->Y2) / 2 : 0;
    }
}

QString TZlec24EdTrasaLogika::TekstGodziny(TDateTime t)
{
    return t > 0 ? QString::fromLatin1(Robocze::GodzMinTekst(t)) : QStringLiteral("-:-");
}

QString TZlec24EdTrasaLogika::TekstKomorki(int wiersz, int kolumna) const
{
    if (wiersz < 0 || wiersz >= LiczbaPunktow())
        return {};
    const TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(wiersz)];
    switch (kolumna) {
    case 0:
        return QString::number(wiersz + 1);
    case 1:
        return p.S_PA;
    case 2:
        return TekstGodziny(p.D_PB) + QStringLiteral(" - ") + TekstGodziny(p.D_PC);
    case 3:
        return p.I_PE > 0 ? QString::number(p.I_PE) + QStringLiteral("km") : QString();
    default:
        return {};
    }
}

TZlec24EdTrasaLogika::TKoloryWiersza TZlec24EdTrasaLogika::KoloryWiersza(int wiersz) const
{
    TKoloryWiersza k;
    if (wiersz < 0 || wiersz >= LiczbaPunktow())
        return k;
    const TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(wiersz)];
    // The missing centre is tested first, so its red row hides the colour that I_PD would give.
    if (!MaSrodek(p)) {
        k.Tlo = velmo::kolorRGB(255, 0, 0);
        k.Tekst = velmo::kolorRGB(255, 255, 0);
    } else {
        k.Tlo = p.I_PD ? velmo::kolorRGB(179, 196, 239) : velmo::kolorRGB(251, 250, 215);
        k.Tekst = velmo::kolorRGB(0, 0, 0);
    }
    return k;
}

bool TZlec24EdTrasaLogika::PrzeniesPunkt(int z, int na)
{
    const int n = LiczbaPunktow();
    if (z < 0 || z >= n || na < 0 || na >= n || z == na)
        return false;
    auto &v = Trasa.Punkty;
    TRekPunktTrasyZlec24 p = std::move(v[std::size_t(z)]);
    // Erasing moves every later point down by one, hence the na - 1 below. With A B C D E, moving
    // row 0 to row 3 gives B C A D E, and moving row 3 to row 1 gives A D B C E. A drop on the
    // last row goes to the very end.
    v.erase(v.begin() + z);
    if (na < z)
        v.insert(v.begin() + na, std::move(p));
    else if (na == n - 1)
        v.push_back(std::move(p));
    else
        v.insert(v.begin() + (na - 1), std::move(p)); // before the point dropped on
    return true;
}

bool TZlec24EdTrasaLogika::DodajPunkt(const TRekObszary &obszar)
{
    if (!MoznaDodacPunkt())
        return false;
    TRekPunktTrasyZlec24 p;
    p.S_PA = obszar.NZ.left(Zlec24Listy::kTekst);
    // A negative time means not set; ZmienStart leaves such times alone.
    p.D_PB = p.D_PC = -1;
    p.SrodekDl = (obszar.X1 + obszar.X2) / 2;
    p.SrodekSz = (obszar.Y1 + obszar.Y2) / 2;
    Trasa.Punkty.push_back(std::move(p));
    return true;
}

bool TZlec24EdTrasaLogika::UsunPunkt(int wiersz)
{
    if (wiersz < 0 || wiersz >= LiczbaPunktow())
        return false;
    Trasa.Punkty.erase(Trasa.Punkty.begin() + wiersz);
    // a pending removal may name a point that moved or went away
    UsuwanyPunkt = UsuwanyNumer = -1;
    return true;
}

TZlec24EdTrasaLogika::TParametry TZlec24EdTrasaLogika::Parametry(int wiersz) const
{
    TParametry r;
    if (wiersz < 0 || wiersz >= LiczbaPunktow())
        return r;
    const TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(wiersz)];
    r.Opis = p.S_PF;
    r.Obszar = p.S_PA;
    r.CzasIn = p.D_PB;
    r.CzasOut = p.D_PC;
    r.Dystans = QString::number(p.I_PE);
    r.Stop = p.I_PD;
    // The first point has no arrival and no leg before it, and the last has no departure.
    r.CzasInAktywny = r.DystansAktywny = wiersz != 0;
    r.CzasOutAktywny = wiersz != LiczbaPunktow() - 1;
    return r;
}

void TZlec24EdTrasaLogika::ZapiszParametry(int wiersz, const TParametry &r)
{
    if (wiersz < 0 || wiersz >= LiczbaPunktow())
        return;
    TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(wiersz)];
    p.S_PF = r.Opis.left(Zlec24Listy::kTekst);
    p.D_PB = czasZKontrolki(p.D_PB, r.CzasIn);
    p.D_PC = czasZKontrolki(p.D_PC, r.CzasOut);
    bool ok = false;
    const int km = r.Dystans.trimmed().toInt(&ok);
    // A text that is no integer is stored as 0.
    p.I_PE = ok ? km : 0;
    p.I_PD = r.Stop;
}

QStringList TZlec24EdTrasaLogika::Odcinki() const
{
    QStringList l;
    // Entry 0 is the leg that ends at point 1, so a list position is one less than the point
    // number DodajPosredni expects.
    for (std::size_t i = 1; i < Trasa.Punkty.size(); ++i)
        l << Trasa.Punkty[i - 1].S_PA + QStringLiteral(" - ") + Trasa.Punkty[i].S_PA;
    return l;
}

bool TZlec24EdTrasaLogika::DodajPosredni(int punkt, double dl, double szer)
{
    if (punkt < 1 || punkt >= LiczbaPunktow())
        return false;
    TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(punkt)];
    // The count is used as an index below, so a negative one is first brought back to 0.
    if (p.LiczbaPosrednich < 0)
        p.LiczbaPosrednich = 0;
    if (p.LiczbaPosrednich >= kMaksPosrednich)
        return false;
    p.Posrednie[std::size_t(p.LiczbaPosrednich++)] = mikro(dl, szer);
    return true;
}

void TZlec24EdTrasaLogika::UsunPosredni()
{
    // The request is taken and cleared before any check, so it is used up even when it turns out
    // not to fit the list.
    const int i = UsuwanyPunkt, nr = UsuwanyNumer;
    UsuwanyPunkt = UsuwanyNumer = -1;
    if (i < 0 || i >= LiczbaPunktow())
        return;
    TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(i)];
    const int n = std::min(p.LiczbaPosrednich, kMaksPosrednich);
    if (nr < 1 || nr > n)
        return;
    // Closes the gap: with n = 4 and nr = 2, slots 2 and 3 move to 1 and 2, slot 3 is emptied and
    // the count becomes 3.
    for (int j = nr - 1; j + 1 < n; ++j)
        p.Posrednie[std::size_t(j)] = p.Posrednie[std::size_t(j + 1)];
    p.Posrednie[std::size_t(n - 1)] = {};
    p.LiczbaPosrednich = std::max(0, n - 1);
}

bool TZlec24EdTrasaLogika::PosredniPrzy(QPoint xy, int promien,
                                        const std::function<QPoint(double, double)> &naPiksel,
                                        int &punkt, int &numer) const
{
    for (int i = 1; i < LiczbaPunktow(); ++i) {
        const TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(i)];
        for (int j = 0; j < std::min(p.LiczbaPosrednich, kMaksPosrednich); ++j) {
            const velmo::MicroPoint &m = p.Posrednie[std::size_t(j)];
            const QPoint q = naPiksel(m.x / 1e6, m.y / 1e6);
            // The hit area is a square reaching promien pixels to each side. The first match in
            // route order wins, numer counts from 1 as UsunPosredni expects, and both outputs stay
            // untouched when nothing is hit.
            if (std::abs(q.x() - xy.x()) <= promien && std::abs(q.y() - xy.y()) <= promien) {
                punkt = i;
                numer = j + 1;
                return true;
            }
        }
    }
    return false;
}

bool TZlec24EdTrasaLogika::MoznaZmienicStart() const
{
    return !Trasa.Punkty.empty() && Trasa.Punkty.front().D_PC >= 0;
}

TDateTime TZlec24EdTrasaLogika::Start() const
{
    // An empty route answers with the same -1 that marks an unset time.
    return Trasa.Punkty.empty() ? -1 : Trasa.Punkty.front().D_PC;
}

void TZlec24EdTrasaLogika::ZmienStart(std::vector<TRekPunktTrasyZlec24> &punkty, TDateTime nowy)
{
    if (punkty.empty() || punkty.front().D_PC < 0)
        return;
    const TDateTime stary = punkty.front().D_PC;
    // The first pass puts times that wrapped past midnight on their own day. Here d is the number
    // of days added so far and ostatni the last arrival. After an arrival at 23:00 (0.958), one at
    // 1:00 (0.042) is smaller, so d becomes 1 and the time 1.042; the later points get the same
    // day added. Ascending times that already carry their days are left as they are.
    double d = 0, ostatni = 0;
    for (TRekPunktTrasyZlec24 &p : punkty) {
        if (p.D_PB >= 0) {
            if (p.D_PB + d < ostatni)
                d += 1;
            p.D_PB += d;
            ostatni = p.D_PB;
        }
        if (p.D_PC >= 0) {
            if (p.D_PC + d < ostatni)
                d += 1;
            p.D_PC += d;
        }
    }
    // The second pass moves every set time by the same amount, so driving and waiting times are
    // kept: a start moved from 8:00 to 10:00 adds two hours everywhere.
    const double przesuniecie = nowy - stary;
    for (TRekPunktTrasyZlec24 &p : punkty) {
        if (p.D_PB >= 0)
            p.D_PB += przesuniecie;
        if (p.D_PC >= 0)
            p.D_PC += przesuniecie;
    }
}

bool TZlec24EdTrasaLogika::ZmienStart(TDateTime nowy)
{
    if (!MoznaZmienicStart())
        return false;
    ZmienStart(Trasa.Punkty, nowy);
    if (uslugi.punktyZmienione)
        uslugi.punktyZmienione();
    return true;
}

std::int64_t TZlec24EdTrasaLogika::OdlegloscOdcinka(int i)
{
    if (i < 1 || i >= LiczbaPunktow())
        return 0;
    const TRekPunktTrasyZlec24 &poprzedni = Trasa.Punkty[std::size_t(i - 1)];
    const TRekPunktTrasyZlec24 &p = Trasa.Punkty[std::size_t(i)];
    // The list runs from the centre of the previous point through the intermediate points, in the
    // order they were added, to the centre of this one.
    std::vector<TPunktTrasy> lista;
    lista.push_back({poprzedni.SrodekDl, poprzedni.SrodekSz});
    for (int j = 0; j < std::min(p.LiczbaPosrednich, kMaksPosrednich); ++j)
        lista.push_back({p.Posrednie[std::size_t(j)].x / 1e6, p.Posrednie[std::size_t(j)].y / 1e6});
    lista.push_back({p.SrodekDl, p.SrodekSz});
    Robocze::KursorCzekaj();
    // Without this function the list stays as built, and the leg is measured in straight lines
    // between its points.
    if (uslugi.wyznaczTrase)
        uslugi.wyznaczTrase(lista); // the result code is not checked: the list is used as left
    Robocze::KursorDomyslny();
    if (lista.size() < 2)
        return 0;
    double km = 0;
    // The points were filled longitude first, but the distance is asked for latitude first, hence
    // the swapped order.
    for (std::size_t k = 1; k < lista.size(); ++k)
        km += Robocze::OdlegloscKm({lista[k - 1].Szerokosc, lista[k - 1].Dlugosc},
                                   {lista[k].Szerokosc, lista[k].Dlugosc});
    // Each leg is appended, so TrasaDrogowa grows into the whole road; WyliczOdleglosci empties it
    // before the first leg.
    TrasaDrogowa.insert(TrasaDrogowa.end(), lista.begin(), lista.end());
    return std::llround(km * 1000);
}

bool TZlec24EdTrasaLogika::WyliczOdleglosci()
{
    // The window's functions run between the legs and could lead back here; a second run would
    // clear TrasaDrogowa under the first.
    if (m_liczenie)
        return false;
    m_liczenie = true;
    TrasaDrogowa.clear();
    if (uslugi.pokazPanel)
        uslugi.pokazPanel(true);
    auto pompuj = [this] {
        if (uslugi.pompuj)
            uslugi.pompuj();
    };
    // the bound is read again every leg: the window refuses point changes while this runs, and
    // the loop stays within the list whatever happens between the legs
    for (int i = 1; i < LiczbaPunktow(); ++i) {
        // These references are used only up to the first pompuj call, which could change the list
        // and leave them dangling. After it the point is reached by index again.
        const TRekPunktTrasyZlec24 &a = Trasa.Punkty[std::size_t(i - 1)];
        const TRekPunktTrasyZlec24 &b = Trasa.Punkty[std::size_t(i)];
        // The leg is left out and its point keeps the kilometres it had.
        if (a.SrodekDl == 0 || a.SrodekSz == 0 || b.SrodekDl == 0 || b.SrodekSz == 0)
            continue;
        if (uslugi.dopiszDoPanelu)
            uslugi.dopiszDoPanelu(b.S_PA + QStringLiteral("... "));
        pompuj();
        if (i >= LiczbaPunktow())
            break;
        const std::int64_t m = OdlegloscOdcinka(i);
        // Metres are cut to whole kilometres, so 12999 m is stored as 12.
        const std::int32_t km = std::int32_t(m / 1000);
        Trasa.Punkty[std::size_t(i)].I_PE = km;
        if (uslugi.dopiszDoPanelu)
            uslugi.dopiszDoPanelu(QString::number(km) + QStringLiteral("\n"));
        if (uslugi.punktyZmienione)
            uslugi.punktyZmienione();
        pompuj();
    }
    if (uslugi.pokazPanel)
        uslugi.pokazPanel(false);
    m_liczenie = false;
    return true;
}
