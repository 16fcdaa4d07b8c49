// The area editor's location: the rectangle as centre and sizes, the location modes and the
// drawing window's results; the symbol and colour given to other areas.
#include "maps/EdycjaObszarowLogika.h"

#include "core/RoboczeGeometria.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "maps/EdycjaObszarow.h"

#include <cmath>

namespace {

double liczba(const QString &tekst)
{
    return Robocze::TekstNaLiczbeDef(tekst.trimmed().toLatin1(), 0);
}

QString stopnie(double v)
{
    // Eight significant digits, not eight decimals: 19.123456789 becomes 19.123457, while
    // 119.123456789 keeps only five decimals.
    return QString::number(v, 'g', 8);
}

} // namespace

// The sizes are half-sizes, in metres from corner 1 to the centre: X1 = 19 and X2 = 21 give the
// centre 20 and the distance from 19 to 20 along latitude Y1. The corner fields have to be filled
// before the call.
void TEdycjaObszarowLogika::SrodekZProstokata()
{
    const double x1 = liczba(Pola.X1), y1 = liczba(Pola.Y1), x2 = liczba(Pola.X2),
                 y2 = liczba(Pola.Y2);
    const double sx = x1 + (x2 - x1) / 2, sy = y1 + (y2 - y1) / 2;
    // A point is latitude first, longitude second, hence y before x.
    const double ew = std::fabs(Robocze::OdlegloscKm({y1, sx}, {y1, x1})) * 1000;
    const double ns = std::fabs(Robocze::OdlegloscKm({sy, x1}, {y1, x1})) * 1000;
    Pola.SrodekX = stopnie(sx);
    Pola.SrodekY = stopnie(sy);
    Pola.WielkoscX = QString::number(std::llround(ew));
    Pola.WielkoscY = QString::number(std::llround(ns));
}

// Reads the sizes as metres from the centre to each side, so 500 gives a rectangle one kilometre
// wide. Only the text fields change; callers copy the corners into Robocza themselves.
void TEdycjaObszarowLogika::ProstokatZeSrodka()
{
    const velmo::GeoPoint s{liczba(Pola.SrodekY), liczba(Pola.SrodekX)};
    const double ew = liczba(Pola.WielkoscX) / 1000, ns = liczba(Pola.WielkoscY) / 1000;
    Pola.X1 = stopnie(Robocze::PrzesunDlugosc(s, -ew));
    Pola.X2 = stopnie(Robocze::PrzesunDlugosc(s, ew));
    Pola.Y1 = stopnie(Robocze::PrzesunSzerokosc(s, -ns));
    Pola.Y2 = stopnie(Robocze::PrzesunSzerokosc(s, ns));
}

// Corners count as equal when they round to the same ten-thousandth of a degree: 19.12341 and
// 19.12344 both give 191234, but 19.12346 gives 191235. Both arrays need the same order of
// corners.
bool TEdycjaObszarowLogika::CzyProstokatZmieniony(const std::array<double, 4> &stare,
                                                  const std::array<double, 4> &nowe)
{
    for (size_t i = 0; i < 4; ++i)
        if (std::llround(stare[i] * 10000) != std::llround(nowe[i] * 10000))
            return true;
    return false;
}

void TEdycjaObszarowLogika::OpuszczonoPoleLokalizacji(int pole)
{
    QString *tekst = pole == PoleSrodekX   ? &Pola.SrodekX
                     : pole == PoleSrodekY ? &Pola.SrodekY
                     : pole == PoleWielkoscX ? &Pola.WielkoscX
                                             : &Pola.WielkoscY;
    const double v = liczba(*tekst);
    if (pole == PoleSrodekX || pole == PoleSrodekY)
        *tekst = stopnie(v);
    else
        *tekst = QString::number(std::llround(std::max(v, 0.0)));
    ProstokatZeSrodka();
    TKopiaRoboczaObszaru &k = Robocza;
    // The old corners are taken before they are overwritten. The flag is only raised here, so a
    // change marked earlier stays marked when this field brings no further one.
    const std::array<double, 4> stare{k.X1, k.X2, k.Y1, k.Y2};
    k.X1 = liczba(Pola.X1);
    k.Y1 = liczba(Pola.Y1);
    k.X2 = liczba(Pola.X2);
    k.Y2 = liczba(Pola.Y2);
    if (CzyProstokatZmieniony(stare, {k.X1, k.X2, k.Y1, k.Y2}))
        ZmianaProstokata = true;
    polaZmienione();
}

// Addresses outrank vertices, and the rectangle is what remains when both lists are empty.
int TEdycjaObszarowLogika::TrybLokalizacji() const
{
    if (!Robocza.WA.empty())
        return LokAdresy;
    if (!Robocza.WW.empty())
        return LokWielokat;
    return LokProstokat;
}

void TEdycjaObszarowLogika::PrzyjmijProstokat(double szer1, double dlug1, double szer2,
                                              double dlug2)
{
    Pola.X1 = stopnie(dlug1);
    Pola.Y1 = stopnie(szer1);
    Pola.X2 = stopnie(dlug2);
    Pola.Y2 = stopnie(szer2);
    ZmianaProstokata = true;
    // through centre and size: symmetric around the centre, whole metres, X1 < X2 and Y1 < Y2
    SrodekZProstokata();
    ProstokatZeSrodka();
    TKopiaRoboczaObszaru &k = Robocza;
    // Copied only after the round trip through the centre, so that the working copy agrees with
    // the corners shown.
    k.X1 = liczba(Pola.X1);
    k.Y1 = liczba(Pola.Y1);
    k.X2 = liczba(Pola.X2);
    k.Y2 = liczba(Pola.Y2);
    // a rectangle has no vertices: the editor drops them when it applies
    k.WW.clear();
    polaZmienione();
}

void TEdycjaObszarowLogika::PrzyjmijWielokat(const std::vector<velmo::MicroPoint> &wierzcholki)
{
    TKopiaRoboczaObszaru &k = Robocza;
    k.X1 = k.Y1 = k.X2 = k.Y2 = 0;
    Pola.X1 = Pola.Y1 = Pola.X2 = Pola.Y2 = stopnie(0);
    k.WW = wierzcholki;
    // ZapiszBiezacy copies a non-empty vertex list into the record only under this flag; without
    // it the new polygon would not be stored.
    ZmianaWierzcholkow = true;
    ZmianaProstokata = true;
    SrodekZProstokata();
    polaZmienione();
}

bool TEdycjaObszarowLogika::ZmienSymbol(int numer)
{
    // Symbol 0 is accepted, though ZapiszBiezacy stores it as -10. The row takes the symbol at
    // once, the record only on applying.
    if (m_biezacyId <= 0 || numer < 0)
        return false;
    Robocza.IK = numer;
    ZmianaSymbolu = true;
    for (TRekWierszObszaru &w : m_wiersze)
        if (w.ID == m_biezacyId)
            w.IK = numer;
    wierszeZmienione();
    polaZmienione();
    return true;
}

void TEdycjaObszarowLogika::ZmienKolor(velmo::TColor kolor)
{
    Robocza.KL = std::int32_t(kolor);
    // The colour goes straight into the working copy, so there is no field to compare it with; the
    // flag is what tells CzyZmieniony about it.
    ZmianaKoloru = true;
    polaZmienione();
}

void TEdycjaObszarowLogika::PrzydzielInnym(bool symbol)
{
    std::vector<std::int32_t> wybrane;
    // Without a callback, or when the choice is refused, no record is touched.
    const bool przyjete = WybierzObszary && WybierzObszary(wybrane);
    bool zmiana = false;
    if (przyjete) {
        for (std::int32_t id : wybrane) {
            // the selected area takes its own change when the editor applies
            if (id == m_biezacyId)
                continue;
            TRekObszary *r = m_model.TabelaObszarow->ObszarWgId(id);
            if (!r)
                continue;
            if (symbol)
                r->IK = Robocza.IK <= 0 ? -10 : Robocza.IK;
            else
                r->KL = Robocza.KL;
            // Bit 1 marks a server area and bit 2 a changed one: L1 = 1 becomes 3, while a local
            // area with 0 stays 0.
            if (r->L1 & 1)
                r->L1 |= 2;
            zmiana = true;
        }
        if (zmiana) {
            m_tabelaZmieniona = true;
            m_model.CzasZmianyObszarow = velmo::now();
        }
    }
    zapiszTabele();
    if (symbol) {
        // the rows take their symbols and states from the table again
        for (TRekWierszObszaru &w : m_wiersze)
            if (const TRekObszary *r = m_model.TabelaObszarow->ObszarWgId(w.ID)) {
                w.IK = r->IK;
                w.L1 = r->L1;
            }
        wierszeZmienione();
    }
}
