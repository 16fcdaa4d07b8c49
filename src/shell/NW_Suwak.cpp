#include "shell/NW_Suwak.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGodzina = 1.0 / 24.0;
constexpr double kMinuta = 1.0 / 1440.0;
constexpr double kSekunda = 1.0 / 86400.0;

// a / b rounded down (b > 0), also for a negative a
std::int64_t podloga(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

TNW_SkalaCzasu::TNW_SkalaCzasu()
{
    UstawDomyslne();
    WidokOd = MinCzas;
    WidokDo = MaksCzas;
}

std::int64_t TNW_SkalaCzasu::Sekundy(TDateTime od, TDateTime do_)
{
    // the times are rounded to the millisecond first, so that 08:30 less 08:00 is 1800 s and not
    // 1799.999...
    const std::int64_t ms = velmo::roundHalfEvenToInt64((do_ - od) * double(velmo::kMsPerDay));
    return ms / 1000;
}

std::int64_t TNW_SkalaCzasu::Minuty(TDateTime od, TDateTime do_)
{
    return Sekundy(od, do_) / 60;
}

void TNW_SkalaCzasu::UstawDomyslne()
{
    const TDateTime dzis = velmo::today();
    MinCzas = dzis;
    MaksCzas = dzis + 23 * kGodzina + 59 * kMinuta;
    PozycjaCzasu = velmo::now();
}

void TNW_SkalaCzasu::UstawOkno(int godziny)
{
    OknoGodzin = std::max(godziny, 2);
    ObliczWidok();
    ObliczKrok();
}

void TNW_SkalaCzasu::policzDni()
{
    LiczbaDni = static_cast<std::int32_t>(
            std::max<std::int64_t>(velmo::dayNumber(WidokDo) - velmo::dayNumber(WidokOd), 0));
}

void TNW_SkalaCzasu::ObliczWidok()
{
    if (std::llabs(Minuty(MinCzas, MaksCzas)) > 60LL * OknoGodzin) {
        const double pol = (OknoGodzin / 2) * kGodzina;
        WidokOd = PozycjaCzasu - pol;
        WidokDo = PozycjaCzasu + pol;
        if (!(WidokOd > MinCzas)) {
            WidokOd = MinCzas;
            WidokDo = MinCzas + OknoGodzin * kGodzina;
        }
        if (!(WidokDo < MaksCzas)) {
            WidokDo = MaksCzas;
            WidokOd = MaksCzas - OknoGodzin * kGodzina;
        }
    } else {
        WidokOd = MinCzas;
        WidokDo = MaksCzas;
    }
    policzDni();
}

void TNW_SkalaCzasu::ObliczKrok()
{
    const int sloty = SzerokoscSkali / kSzerokoscSlotu;
    if (sloty <= 0)
        return;
    std::int64_t krok = std::llabs(Minuty(WidokOd, WidokDo)) / sloty;
    if (krok > 10)
        krok -= krok % 10;
    if (krok == 0)
        krok = 1;
    KrokMinut = static_cast<std::int32_t>(std::min<std::int64_t>(krok, 1 << 30));
    policzDni();
}

void TNW_SkalaCzasu::ZmienRozmiar(int szerokosc, int wysokosc)
{
    m_szerokosc = szerokosc;
    m_wysokosc = wysokosc;
    SzerokoscSkali = szerokosc - 2 * kMargines;
    ObliczKrok();
    // the marker follows the scale it stands on (it would stay at its old pixel until the next
    // move otherwise)
    PozycjaX = CzasNaX(PozycjaCzasu);
    ustawUchwyt();
}

void TNW_SkalaCzasu::ustawUchwyt()
{
    // 50 px wide from PozycjaX - 25: QRect's right edge is its last pixel, PozycjaX + 24
    Uchwyt.moveLeft(PozycjaX - kMargines);
    Uchwyt.setWidth(2 * kMargines);
}

bool TNW_SkalaCzasu::UstawPozycjeCzasu(TDateTime czas)
{
    PozycjaCzasu = std::max(std::min(czas, MaksCzas), MinCzas);
    bool przesuniety = false;
    if (PozycjaCzasu < WidokOd || PozycjaCzasu > WidokDo) {
        ObliczWidok();
        przesuniety = true;
    }
    PozycjaX = CzasNaX(PozycjaCzasu);
    ustawUchwyt();
    return przesuniety;
}

int TNW_SkalaCzasu::CzasNaX(TDateTime czas) const
{
    const std::int64_t widok = std::llabs(Sekundy(WidokOd, WidokDo));
    if (widok == 0 || SzerokoscSkali <= 0)
        return kMargines; // a view of no length has nothing to spread: the marker stands left
    // a time before the view stays at the left end (the difference is not taken as its size);
    // whole numbers throughout, so that a time on a pixel's edge lands on that pixel
    const std::int64_t x = kMargines + podloga(Sekundy(WidokOd, czas) * SzerokoscSkali, widok);
    const int prawy = m_szerokosc - kMargines;
    if (x < kMargines)
        return kMargines;
    if (x > prawy)
        return std::max(prawy, int(kMargines));
    return static_cast<int>(x);
}

TDateTime TNW_SkalaCzasu::XNaCzas(int x) const
{
    const std::int64_t widok = std::llabs(Sekundy(WidokOd, WidokDo));
    TDateTime t = WidokOd;
    if (widok > 0 && SzerokoscSkali > 0)
        t += double(podloga(std::int64_t(x - kMargines) * widok, SzerokoscSkali)) * kSekunda;
    return std::max(std::min(t, MaksCzas), MinCzas);
}

QString TNW_SkalaCzasu::TekstCzasu(TDateTime czas)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(czas);
    return QStringLiteral("%1:%2")
            .arg(p.hour, 2, 10, QLatin1Char('0'))
            .arg(p.minute, 2, 10, QLatin1Char('0'));
}

std::vector<TNW_SkalaCzasu::TZnacznik> TNW_SkalaCzasu::Znaczniki() const
{
    std::vector<TZnacznik> wynik;
    const double krok = std::max(KrokMinut, 1) * kMinuta;
    // each tick from the start of the view, not by adding steps up, so that the last one is not
    // lost to rounding; a tick a hair's breadth after the end still counts
    for (std::int64_t k = 0;; ++k) {
        const TDateTime t = WidokOd + double(k) * krok;
        if (t > WidokDo + 1e-10 || k > 100000)
            break;
        wynik.push_back({CzasNaX(t), TekstCzasu(t)});
    }
    return wynik;
}

std::vector<int> TNW_SkalaCzasu::ZmianyDni() const
{
    std::vector<int> wynik;
    const std::int64_t pierwszy = velmo::dayNumber(WidokOd);
    for (std::int32_t d = 1; d <= LiczbaDni; ++d)
        wynik.push_back(CzasNaX(double(pierwszy + d)));
    return wynik;
}

std::vector<TNW_SkalaCzasu::TEtykietaDnia> TNW_SkalaCzasu::EtykietyDni() const
{
    std::vector<TEtykietaDnia> wynik;
    const std::int64_t pierwszy = velmo::dayNumber(WidokOd);
    int poprzedni = kMargines;
    const std::vector<int> zmiany = ZmianyDni();
    for (size_t i = 0; i < zmiany.size(); ++i) {
        // the day that ends at this midnight
        const TDateTime dzien = double(pierwszy + std::int64_t(i));
        wynik.push_back({poprzedni, zmiany[i], velmo::fromCp1250(Robocze::DataTekst(dzien))});
        poprzedni = zmiany[i];
    }
    const TDateTime ostatni = double(pierwszy + std::int64_t(zmiany.size()));
    wynik.push_back({poprzedni, SzerokoscSkali, velmo::fromCp1250(Robocze::DataTekst(ostatni))});
    return wynik;
}
