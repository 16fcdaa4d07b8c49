/*
 * Holds the report's chosen vehicle and period and turns the window's commands into changes of
 * that state, runs of the event reader and requests for other windows. The period is kept twice:
 * as text fields cut to minutes, which a run parses, and as OkresOd and OkresDo, which keep a
 * chosen row's full time until a run replaces them with the parsed fields. Row commands look up
 * times in the lists of `m_dane`, so they do nothing while those are empty.
 */
#include "reporting/detail/RaportSzczegolowy.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "reporting/common/RaportMapy.h"

#include <algorithm>

namespace {

// Drops the two century digits; reading the field back puts a fixed "20" in front, so just the
// years 2000 to 2099 survive the round trip.
QString dataRRMMDD(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataTekst(t).mid(2, 8));
}

QString czasGGMM(TDateTime t)
{
    return QString::fromLatin1(Robocze::CzasTekst(t).left(5));
}

} // namespace

TORaportSzczegolowyLogika::TORaportSzczegolowyLogika()
    : m_czytnik(std::make_unique<TODostepBDZ>())
{
    // The cache pointer is looked up at each call, not captured here, so the cache may appear
    // after this object. Without it the name is the id as text and the information kinds are all
    // zero, which UstawPojazd replaces with its standard four.
    pojazdy.nazwa = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    pojazdy.sn = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    pojazdy.polaInfo = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->PolaInfoPojazdu(id)
                             : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    };
    pojazdy.tp1 = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->PojazdTP1(id) : 0;
    };
    Okres = TOkresSzczeg::Domyslny(velmo::now());
}

TORaportSzczegolowyLogika::~TORaportSzczegolowyLogika() = default;

void TORaportSzczegolowyLogika::UstawPojazd()
{
    if (IdPojazdu == -1) {
        NazwaPojazdu = kWybierzPojazd;
        return;
    }
    NazwaPojazdu = pojazdy.nazwa(IdPojazdu);
    std::array<std::uint8_t, 4> p = pojazdy.polaInfo(IdPojazdu);
    if (std::all_of(p.begin(), p.end(), [](std::uint8_t k) { return k == 0; }))
        p = {2, 3, 6, 7}; // speed, engine speed, main voltage, satellites
    PolaInfo = p;
}

void TORaportSzczegolowyLogika::WybranoPojazd(std::int32_t id)
{
    IdPojazdu = id;
    SNPojazdu = id > 0 ? pojazdy.sn(id) : 0;
    IdTrasy = -1;
    UstawPojazd();
}

Toglowny::TOkresSchowka TORaportSzczegolowyLogika::DoSchowka() const
{
    return {Okres.Od().value_or(0), Okres.Do().value_or(0), IdPojazdu, NazwaPojazdu};
}

bool TORaportSzczegolowyLogika::ZeSchowka(const Toglowny &g)
{
    Toglowny::TOkresSchowka o = DoSchowka();
    // `o` goes in holding the current state, so the vehicle is taken from it only when `w.pojazd`
    // says one was pasted.
    const Toglowny::TWstawienie w = g.WstawOkres(o);
    if (!w.okres)
        return false;
    UstawOkres(o.Od, o.Do);
    if (w.pojazd) {
        // the vehicle's name and id only: its information fields stay as they were
        NazwaPojazdu = o.NazwaPojazdu;
        IdPojazdu = o.IdPojazdu;
        SNPojazdu = pojazdy.sn(IdPojazdu);
    }
    return true;
}

void TORaportSzczegolowyLogika::UstawOkres(TDateTime od, TDateTime do_)
{
    Okres.DataOd = dataRRMMDD(od);
    Okres.CzasOd = czasGGMM(od);
    Okres.DataDo = dataRRMMDD(do_);
    Okres.CzasDo = czasGGMM(do_);
}

std::optional<std::pair<TDateTime, TDateTime>> TORaportSzczegolowyLogika::OkresWpisany() const
{
    const auto od = Okres.Od(), do_ = Okres.Do();
    if (!od || !do_ || *od == 0 || *do_ == 0)
        return std::nullopt;
    return std::make_pair(*od, *do_);
}

std::optional<TDateTime> TORaportSzczegolowyLogika::CzasWiersza(bool pozycje, int wiersz) const
{
    // Row 1 is index 0, and the header row 0 becomes -1, which the range checks refuse.
    const int i = wiersz - 1;
    if (pozycje) {
        if (i < 0 || i >= int(m_dane.Pozycje.size()))
            return std::nullopt;
        return m_dane.Pozycje[std::size_t(i)].Czas;
    }
    if (i < 0 || i >= int(m_dane.Wpisy.size()) || !m_dane.Zdarzenia)
        return std::nullopt;
    return (*m_dane.Zdarzenia)[std::size_t(m_dane.Wpisy[std::size_t(i)].Zdarzenie)].Czas();
}

bool TORaportSzczegolowyLogika::UstawPoczatek(bool pozycje, int wiersz)
{
    const auto t = CzasWiersza(pozycje, wiersz);
    if (!t)
        return false;
    // OkresOd keeps the exact time while the field loses the seconds: a row at 10:15:42 enters
    // 10:15, and a later run starts from 10:15:00.
    OkresOd = *t;
    Okres.DataOd = dataRRMMDD(*t);
    Okres.CzasOd = czasGGMM(*t);
    if (pozycje)
        IdTrasy = -1;
    return true;
}

bool TORaportSzczegolowyLogika::UstawKoniec(bool pozycje, int wiersz)
{
    const auto t = CzasWiersza(pozycje, wiersz);
    if (!t)
        return false;
    OkresDo = *t;
    Okres.DataDo = dataRRMMDD(*t);
    // the end field takes the seconds as well; the period reads only its hours and minutes
    Okres.CzasDo = czasGGMM(*t);
    if (pozycje)
        IdTrasy = -1;
    return true;
}

bool TORaportSzczegolowyLogika::ZaznaczWszystko(bool pozycje)
{
    const int n = pozycje ? int(m_dane.Pozycje.size()) : int(m_dane.Wpisy.size());
    if (n == 0)
        return false;
    // Both optionals hold a value: n is at least 1, and PrzygotujZdarzenia fills Wpisy only when
    // there is an event list.
    const TDateTime od = *CzasWiersza(pozycje, 1), do_ = *CzasWiersza(pozycje, n);
    OkresOd = od;
    OkresDo = do_;
    UstawOkres(od, do_);
    return true;
}

int TORaportSzczegolowyLogika::Wyznacz()
{
    // These settings must be in place before the read, because m_dane.Wyznacz merges and builds
    // the positions at once. The standby switch is inverted: showing standby data means not
    // merging it.
    m_dane.ScalajCzuwanie = !Opcje.DaneZCzuwania;
    m_dane.Filtr = Opcje.Filtr;
    m_dane.Wygladzanie = Opcje.Wygladzanie;
    const auto od = Okres.Od(), do_ = Okres.Do();
    if (!od || !do_) {
        m_dane.Wpisy.clear();
        m_dane.Pozycje.clear();
        return -1;
    }
    OkresOd = *od;
    OkresDo = *do_;
    return m_dane.Wyznacz(*m_czytnik, IdPojazdu, *od, *do_, Opcje.PominBledne);
}

// Standby merging is not passed on here: it rewrites the event list itself, so changing it takes a
// new run.
void TORaportSzczegolowyLogika::ZmienFiltr(int filtr)
{
    Opcje.Filtr = std::clamp(filtr, 0, 3);
    m_dane.Filtr = Opcje.Filtr;
    m_dane.Wygladzanie = Opcje.Wygladzanie;
    m_dane.BudujPozycje();
}

void TORaportSzczegolowyLogika::WypelnijZadanieMapy(TORaportMapy &m) const
{
    m.PominBledne = Opcje.PominBledne;
    m.IdTrasy = -1;
    m.IdPojazdu = IdPojazdu;
    const TDateTime od = Okres.Od().value_or(0), do_ = Okres.Do().value_or(0);
    m.OdData = od;
    m.OdCzas = od;
    m.DoData = do_;
    m.DoCzas = do_;
}

TORaportSzczegolowyLogika::Trasa
TORaportSzczegolowyLogika::PolecenieTrasy(bool mapyDozwolone, bool opcjaMapyZewnetrznej) const
{
    if (!mapyDozwolone)
        return Trasa::Nic;
    if (opcjaMapyZewnetrznej || TrasyZewnetrzne)
        return Trasa::OknoTelemetrii;
    return Trasa::Dyspozytor;
}

QRect TORaportSzczegolowyLogika::Umieszczenie(const QRect &glowne, const QRect &obszar,
                                              bool zachowajWysokosc, int wysokosc)
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 here and below. With the
    // main window ending at 200 and the area at 1040 the height is 840; with the area ending at
    // 500 the 300 left is raised to 357, past the area's bottom.
    const int gora = glowne.bottom() + 1;
    int h = zachowajWysokosc ? wysokosc : obszar.bottom() + 1 - gora;
    h = std::max(h, kMinWysokosc);
    return QRect(glowne.left(), gora, glowne.width(), h);
}

TORaportSzczegolowyLogika::TPasmoPodgladu
TORaportSzczegolowyLogika::PasmoPodgladu(int dolGlownego, int wysokoscObszaru)
{
    TPasmoPodgladu p;
    const int wolne = wysokoscObszaru - dolGlownego;
    // The band gets at most 370 and the window the rest, but the window's minimum comes first.
    // With 840 free they get 470 and 370, with 600 free 357 and 243, with 300 free 357 and 0.
    p.WysokoscOkna = wolne - kMinWysokosc > 370 ? wolne - 370 : kMinWysokosc;
    p.Gora = dolGlownego;
    // a screen too low for both leaves the preview no band rather than a negative one
    p.Wysokosc = std::max(0, wolne - p.WysokoscOkna);
    return p;
}
