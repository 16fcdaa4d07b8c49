// A truck's working day in one-minute raw positions: driving out with a falling level, a refuel
// at noon, a long stop and the drive back, the engine warming while it runs. The window computes
// one, two and three series on three tabs; the print preview's first page of the last tab.
#include "costs/ui/WykresyShots.h"

#include "core/DateTime.h"
#include "costs/ui/Wykresy.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace wykresy_shots {

constexpr TDateTime kDzien = 46328; // 2026-11-02

// Appends one data item to the record: the id byte, then the value in n bytes, highest byte first.
// The byte at kOffsetDane counts the bytes used from there on, itself included, so it is also the
// offset of the next free byte. With the count at 16, item 38 with 61234 in 4 bytes writes 38, 0,
// 0, 239, 50 and moves the count to 21.
void dana(TRekPozycjiRAW &r, int id, std::uint64_t v, int n)
{
    std::uint8_t &used = r.bajty[TRekPozycjiRAW::kOffsetDane];
    const std::size_t at = TRekPozycjiRAW::kOffsetDane + used;
    r.bajty[at] = std::uint8_t(id);
    for (int i = 0; i < n; ++i)
        r.bajty[at + 1 + std::size_t(i)] = std::uint8_t(v >> (8 * (n - 1 - i)));
    used = std::uint8_t(used + 1 + n);
}

// Gives 721 records, from 6:00 to 18:00 inclusive. The counters, the fuel level and the
// temperature carry over from one minute to the next, so the records have to be built in time
// order.
LMWykresy::TRekordy dzien()
{
    LMWykresy::TRekordy out;
    double paliwo = 420, licznikPaliwa = 81234.5;
    std::int32_t licznik = 412'345'000;
    // the engine's minutes (the devices of this group count item 38 in minutes)
    std::int64_t silnik = 61'234;
    double temp = 8;
    for (int m = 6 * 60; m <= 18 * 60; ++m) {
        // driving 6:30-11:40 and 13:10-17:20, a break 9:00-9:25
        const bool jazda
                = (m >= 390 && m < 700 && !(m >= 540 && m < 565)) || (m >= 790 && m < 1040);
        const bool silnikPracuje = jazda || (m >= 385 && m < 390) || (m >= 1040 && m < 1046);
        // The two sines keep the speed between 36 and 88 while driving, so it fits the single byte
        // it is stored in.
        const int v = jazda ? int(62 + 18 * std::sin(m / 9.0) + 8 * std::sin(m / 2.3)) : 0;
        TRekPozycjiRAW r{};
        // The data items start 16 bytes after kOffsetDane; dana() needs this count in place before
        // its first call.
        r.bajty[TRekPozycjiRAW::kOffsetDane] = 16;
        r.zapisz<double>(TRekPozycjiRAW::kOffsetCzas, kDzien + m / 1440.0);
        r.zapisz<double>(TRekPozycjiRAW::kOffsetDlugosc, 19.9 + (m - 360) * 0.001);
        r.zapisz<double>(TRekPozycjiRAW::kOffsetSzerokosc, 50.06);
        r.setU8(TRekPozycjiRAW::kOffsetSatelity, 9);
        r.setU8(TRekPozycjiRAW::kOffsetStanUrz, silnikPracuje ? 1 : 0);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, silnikPracuje ? 1 : 0);
        r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(std::max(0, v)));
        // Kilometres per hour into metres per minute, cut to whole metres: 62 adds 1033.
        licznik += v * 1000 / 60;
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM, licznik);
        r.zapisz<double>(TRekPozycjiRAW::kOffsetNapiecieVM, silnikPracuje ? 27.8 : 25.1);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetObroty,
                               jazda ? 1100 + v * 6 : (silnikPracuje ? 600 : 0));
        // Driving burns 0.3 per kilometre, so a minute at 60 km/h takes 0.3; idling takes 0.03 a
        // minute. The same amount leaves the tank and enters the fuel counter, while the refuel
        // below changes the level alone.
        const double zuzyte = jazda ? v * 0.3 / 60 : (silnikPracuje ? 0.03 : 0);
        paliwo -= zuzyte;
        licznikPaliwa += zuzyte;
        if (m == 720)
            paliwo += 310;
        // The ripple is added to the stored value and not to paliwo itself, so it doesn't build up
        // over the day.
        r.zapisz<double>(TRekPozycjiRAW::kOffsetPaliwo,
                         std::round((paliwo + 1.2 * std::sin(m / 3.0)) * 10) / 10);
        r.setU8(TRekPozycjiRAW::kOffsetTankowanie, m == 720 ? 1 : 0);
        r.zapisz<double>(TRekPozycjiRAW::kOffsetLicznikPaliwa, licznikPaliwa);
        r.zapisz<std::uint16_t>(TRekPozycjiRAW::kOffsetKierowca1, 4660);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetTemperatura1, 4);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetTemperatura2, 5);
        // A running engine warms by 3 a minute up to 70; a stopped one loses 3 % of its excess
        // over 8 each minute, so 70 drops to 68.14 in the first.
        temp = silnikPracuje ? std::min(70.0, temp + 3) : 8 + (temp - 8) * 0.97;
        if (silnikPracuje)
            ++silnik;
        dana(r, 38, std::uint64_t(silnik), 4);
        dana(r, 13, std::uint64_t(std::lround(temp)), 1);
        dana(r, 40, jazda ? std::uint64_t(30 + v / 2) : 0, 1);
        out.push_back(r);
    }
    return out;
}

// A window fed by hooks instead of the real sources, with helpers that work its controls as a user
// would. A shot shows the window, sets the rows, computes the chart and places the cursor last, on
// the page that is then active.
struct Okno
{
    // Okno doesn't delete the window: the shot functions hand it to their caller, and it outlives
    // the Okno that set it up.
    TOLM_Wykresy *w = new TOLM_Wykresy;
    LMWykresy::TRekordy dane = dzien();

    Okno()
    {
        w->WybierzPojazd = [] {
            return 12;
        };
        w->SNPojazdu_ = [](std::int32_t id) {
            return id;
        };
        w->NazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("Scania R450 EL 4K217");
        };
        w->IdPojazduZSN = [](std::int32_t sn) {
            return sn;
        };
        w->Pobierz = [this](std::int32_t, TDateTime, TDateTime, LMWykresy::TRekordy &l) {
            l = dane;
            return 0;
        };
        w->Geokoder = [](double, double) {
            return QStringLiteral("Kraków, ul. Półłanki 64");
        };
        // A fixed clock, 21:36 on the day and so after the last record, keeps the real date out of
        // the pictures.
        w->Teraz = [] {
            return kDzien + 0.9;
        };
        w->resize(1400, 820);
        w->UstawPojazd(12);
        w->eOdD->UstawDate(kDzien);
        w->eOdT->UstawCzas(5.5 / 24);
        w->eDoD->UstawDate(kDzien);
        w->eDoT->UstawCzas(18.5 / 24);
    }
    void wiersz(int r, bool on, int pozycja, const char *styl, std::uint32_t kolor)
    {
        w->WykresCheckBox[std::size_t(r)]->setChecked(on);
        w->WykresComboBox[std::size_t(r)]->setCurrentIndex(pozycja);
        w->StylComboBox[std::size_t(r)]->setCurrentText(QString::fromUtf8(styl));
        // A colour missing from the list leaves the row's current colour as it is.
        const int i = w->WykresColorComboBox[std::size_t(r)]->findData(kolor);
        if (i >= 0)
            w->WykresColorComboBox[std::size_t(r)]->setCurrentIndex(i);
    }
    void wyznacz(const QString &nazwa)
    {
        w->NazwaWykresuEdit->setText(nazwa);
        w->WczytajButtonClick();
    }
    // the cursor at a minute of the day and the route range of two minutes
    void kursor(int minuta, int od = -1, int do_ = -1)
    {
        // The route calls take no position, so the cursor is moved to each end before its call.
        // The wanted minute comes last, because the cursor stays where it was put last. With od
        // below 0 no route is marked and do_ is ignored.
        LMWykresy::TNW_ChartPage *s = w->AktywnaStrona();
        waitForShot(150);
        // Half a minute before the record of minute m, so the position falls between two records:
        // 655 gives 10:54:30.
        const auto min = [](int m) {
            return kDzien + (m - 0.5) / 1440.0;
        };
        if (od >= 0) {
            s->Panel->KursorZmieniony(min(od));
            s->UstawPoczatekTrasy();
            s->Panel->KursorZmieniony(min(do_));
            s->UstawKoniecTrasy();
        }
        s->Panel->KursorZmieniony(min(minuta));
        s->KlikWykresu();
    }
};

// Serves three of the registered shots, the print preview among them, so a change here shows in
// all of them.
QWidget *trzySerie(bool wspolna)
{
    Okno o;
    o.w->show();
    o.wiersz(0, true, 0, "Słupkowy", 0x808000);
    // Row 1 is switched off for the first tab and on again for the second; every wyznacz() works
    // from the rows as they stand at that moment.
    o.wiersz(1, false, 1, "Liniowy", 0x0000FF);
    o.wyznacz(QStringLiteral("Paliwo"));
    o.wiersz(1, true, 1, "Liniowy", 0x0000FF);
    o.wyznacz(QStringLiteral("Paliwo i prędkość"));
    o.wiersz(2, true, 8, "Liniowy", 0xCC6600);
    o.wyznacz(QStringLiteral("Paliwo, prędkość, silnik"));
    if (wspolna) {
        LMWykresy::TATChartPanel *p = o.w->AktywnaStrona()->Panel;
        p->WspolnaOs->setChecked(true);
        p->WspolnaOsY();
    }
    // The cursor is at 10:55 and the route runs from 10:00 to 14:20, across the noon refuel.
    o.kursor(655, 600, 860);
    return o.w;
}

QWidget *jednaSeria()
{
    Okno o;
    o.w->show();
    o.wiersz(0, true, 0, "Słupkowy", 0x808000);
    o.wiersz(1, false, 1, "Liniowy", 0x0000FF);
    o.wyznacz(QStringLiteral("Paliwo"));
    // Five minutes after the refuel, with no route marked.
    o.kursor(725);
    return o.w;
}

QWidget *dwieSerie()
{
    Okno o;
    o.w->show();
    o.wiersz(0, true, 0, "Słupkowy", 0x808000);
    o.wiersz(1, true, 1, "Liniowy", 0x0000FF);
    o.wyznacz(QStringLiteral("Paliwo i prędkość"));
    o.kursor(480, 420, 690);
    return o.w;
}

// The print preview's first page, drawn as the preview draws it.
QWidget *wydruk()
{
    QWidget *okno = trzySerie(false);
    auto *w = static_cast<TOLM_Wykresy *>(okno);
    auto *strona = new QLabel;
    w->Podglad = [strona](TOQarn_WydrukExportPDF &job) {
        const double dpi = 96;
        // A landscape A4 page at 96 dots per inch: 1122 by 793 pixels.
        const QSize rozmiar(int(297 / 25.4 * dpi), int(210 / 25.4 * dpi));
        QImage obraz(rozmiar, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        QPainter p(&obraz);
        bool pierwsza = true;
        job.Rysuj(
                p, [&pierwsza] { return pierwsza = false; }, true, rozmiar, dpi);
        // The painter has to let go of the image before it is turned into a pixmap.
        p.end();
        strona->setPixmap(QPixmap::fromImage(obraz));
    };
    w->ExportPDFBtnClick();
    // The label has no parent and already holds its pixmap, so the window can go.
    delete okno;
    // the page on the preview's grey, as the preview shows it
    strona->setAlignment(Qt::AlignCenter);
    strona->setStyleSheet(QStringLiteral("background: #808080;"));
    // Leaves 16 pixels of grey on each side of the page.
    strona->setFixedSize(strona->pixmap().size() + QSize(32, 32));
    return strona;
}

} // namespace wykresy_shots

void registerChartsWindowShots()
{
    registerShot(QStringLiteral("Wykresy"), [] { return wykresy_shots::trzySerie(false); });
    registerShot(QStringLiteral("Wykresy_WspolnaOs"),
                 [] { return wykresy_shots::trzySerie(true); });
    registerShot(QStringLiteral("Wykresy_JednaSeria"), [] { return wykresy_shots::jednaSeria(); });
    registerShot(QStringLiteral("Wykresy_DwieSerie"), [] { return wykresy_shots::dwieSerie(); });
    registerShot(QStringLiteral("Wykresy_Wydruk"), [] { return wykresy_shots::wydruk(); });
}

} // namespace velmo
