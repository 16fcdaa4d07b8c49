/*
 * Converts the animation settings to and from a fixed-size binary record, and works out the screen
 * area they leave for the map. The whole record is kept in `m_bajty` and the named fields are laid
 * over it on saving, so bytes the class has no field for survive a load and save. `ObszarRoboczy`
 * is not refreshed by loading or by moving a margin; `ObliczObszar` has to be called afterwards.
 */
#include "tracking/ParametryAnimacji.h"

#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

// Writes little-endian on any machine. The offset isn't checked, so four bytes from `at` must lie
// inside the array.
void zapisz32(QByteArray &b, int at, std::int32_t v)
{
    qToLittleEndian(v, b.data() + at);
}

std::int32_t czytaj32(const QByteArray &b, int at)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + at);
}

} // namespace

TParametryAnimacji::TParametryAnimacji()
{
    UstawDomyslne();
}

void TParametryAnimacji::UstawDomyslne()
{
    Okres = 15;
    MarginesL = 50;
    MarginesP = 50;
    MarginesG = 100;
    MarginesD = 100;
    KolorRamki = velmo::kolorRGB(128, 0, 128);
    Skala = 100;
    Lokalizacja = true;
    m_bajty = QByteArray(kRozmiar, '\0');
    // the reserved fields' values of a new file
    zapisz32(m_bajty, 28, -1000);
    zapisz32(m_bajty, 44, 95);
    zapisz32(m_bajty, 48, 120);
    zapisz32(m_bajty, 52, 33);
    zapisz32(m_bajty, 56, 33);
    zapisz32(m_bajty, 60, 60);
}

QString TParametryAnimacji::Plik()
{
    return velmo::programPath(QStringLiteral("KonfAnimacjab.bic"));
}

QByteArray TParametryAnimacji::Bajty() const
{
    // Works on a copy, so building the record leaves `m_bajty` as it was read.
    QByteArray b = m_bajty;
    zapisz32(b, 0, Okres);
    zapisz32(b, 4, MarginesL);
    zapisz32(b, 8, MarginesP);
    zapisz32(b, 12, MarginesG);
    zapisz32(b, 16, MarginesD);
    zapisz32(b, 20, static_cast<std::int32_t>(KolorRamki));
    zapisz32(b, 24, Skala);
    b[64] = Lokalizacja ? 1 : 0;
    return b;
}

bool TParametryAnimacji::UstawBajty(const QByteArray &b)
{
    // A short record is refused before anything is assigned, so the settings are never half
    // replaced. A longer one is accepted and its tail dropped.
    if (b.size() < kRozmiar)
        return false;
    m_bajty = b.left(kRozmiar);
    Okres = czytaj32(b, 0);
    MarginesL = czytaj32(b, 4);
    MarginesP = czytaj32(b, 8);
    MarginesG = czytaj32(b, 12);
    MarginesD = czytaj32(b, 16);
    KolorRamki = static_cast<velmo::TColor>(czytaj32(b, 20));
    Skala = czytaj32(b, 24);
    // Any nonzero byte counts as true, and saving writes it back as 1.
    Lokalizacja = b[64] != 0;
    return true;
}

void TParametryAnimacji::Wczytaj()
{
    // Set first so that the early return for a file that can't be opened leaves complete defaults,
    // not the earlier settings.
    UstawDomyslne();
    QFile f(Plik());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.read(kRozmiar);
    if (f.error() != QFileDevice::NoError || !UstawBajty(b))
        UstawDomyslne();
}

bool TParametryAnimacji::Zapisz() const
{
    if (Robocze::ZapiszPlikCaly(Plik(), Bajty()))
        return true;
    velmo::ui().beep();
    return false;
}

// With the default margins, a 1920 by 1080 screen gives left 50, top 100, width 1820 and height
// 880.
void TParametryAnimacji::ObliczObszar(const QSize &ekran)
{
    const int l = MarginesL, r = ekran.width() - MarginesP;
    const int t = MarginesG, d = ekran.height() - MarginesD;
    ObszarRoboczy = QRect(l, t, r - l, d - t);
}

void TParametryAnimacji::PrzesunMargines(int ktory, int kierunek, const QSize &ekran)
{
    const int krok = std::max(1, ekran.width() / 50);
    // At least 1, because `std::clamp` needs an upper bound no lower than its lower one, even for
    // an empty screen size.
    const int w = std::max(1, ekran.width()), h = std::max(1, ekran.height());
    switch (ktory) {
    // each edge of the work area follows its arrow
    case 0:
        MarginesL = std::clamp(MarginesL + kierunek * krok, 1, w);
        break;
    case 1:
        // A right or bottom margin is measured from the far edge, hence the minus. On a 1920-wide
        // screen the step is 38, so the right arrow takes 50 to 12, and a second press stops at 1.
        MarginesP = std::clamp(MarginesP - kierunek * krok, 1, w);
        break;
    case 2:
        MarginesG = std::clamp(MarginesG + kierunek * krok, 1, h);
        break;
    case 3:
        MarginesD = std::clamp(MarginesD - kierunek * krok, 1, h);
        break;
    default:
        break;
    }
}

// Rounds up to the next button: 7 selects 10 and 16 selects 30. Anything up to 5 selects 5, and
// anything above 15 selects 30.
int TParametryAnimacji::PrzyciskOkresu(std::int32_t okres)
{
    if (okres > 15)
        return 30;
    if (okres > 10)
        return 15;
    if (okres > 5)
        return 10;
    return 5;
}
