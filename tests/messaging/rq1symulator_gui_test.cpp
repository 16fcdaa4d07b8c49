// The simulator window over the two simulated devices: its keypad presses reach the terminal's
// key register, its two timers only tick the devices (the tests call the tick slots themselves),
// the four LCD controls show what the terminal draws, dot by dot in 20 cells, and the two logs
// get the devices' lines.
#include "messaging/ui/RQ1Symulator.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using velmo::test::ScopedScriptedUi;
using velmo::test::whenModalOpens;

namespace {

TRekWierszMenuRQ1 w(std::uint16_t id, std::uint8_t typ, const char *tekst, std::int32_t akcja = 0,
                    std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 r;
    r.ID = id;
    r.Typ = typ;
    r.Tekst = tekst;
    r.Akcja = akcja;
    r.Rodzic = rodzic;
    return r;
}

TMenuRQ1 menu()
{
    TMenuRQ1 m;
    m.Wiersze = {w(100, 0x11, "menu glowne"),    w(101, 2, "dane", 200, 100),
                 w(199, 3, "w trasie", 11, 100), w(0, 0, ""),
                 w(200, 0x11, "dane", 0, 100),   w(201, 4, "", 21, 100),
                 w(299, 3, "zaladunek", 22, 100)};
    return m;
}

// The window shown, its timers stopped, and the ticks given by hand on one 30 ms clock: the
// central unit's slot on every fifth step.
struct Okno
{
    std::unique_ptr<TORQ1Symulator> o;
    int krok = 0;

    explicit Okno(const TMenuRQ1 &m = menu())
        : o(std::make_unique<TORQ1Symulator>(m))
    {
        o->Symulator.Centralka.teraz = [] {
            return TDateTime(46384.5);
        };
        o->show();
        o->TiCentralka->stop();
        o->TiKlaw->stop();
    }
    void ms(int n)
    {
        for (int i = 0; i < n / 30; ++i) {
            if (krok % 5 == 4)
                o->TiCentralkaTimer();
            o->TiKlawTimer();
            ++krok;
        }
    }
    void klik(std::uint8_t kod, int czekaj = 900)
    {
        QPushButton *b = o->Przycisk(kod);
        EXPECT_NE(b, nullptr) << int(kod);
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        ms(czekaj);
    }
    QByteArray lcd(int i) const { return o->Lcd[std::size_t(i)]->Tekst(); }
};

QStringList linie(const QPlainTextEdit *m)
{
    QString t = m->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// Whether a rectangle of a picture holds a pixel of the colour.
bool ma(const QImage &img, const QRect &r, QRgb kolor)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == (kolor & 0xFFFFFFu))
                return true;
    return false;
}

} // namespace

TEST(Rq1SymulatorOkno, EachKeyOfThePadGoesToTheKeyRegister)
{
    struct Przypadek
    {
        std::uint8_t kod;
        const char *napis;
    };
    const Przypadek przypadki[]
            = {{1, "1\n/%#"},    {2, "2\nabc"},  {3, "3\ndef"}, {4, "4\nghi"},  {5, "5\njkl"},
               {6, "6\nmno"},    {7, "7\npqrs"}, {8, "8\ntuv"}, {9, "9\nwxyz"}, {10, "0\n-:"},
               {11, "SPC\n?()"}, {12, ".\n,!*"}, {13, "/\\"},   {14, "\\/"},    {15, "<"},
               {16, ">"},        {17, "OK"},     {18, "<-"}};
    Okno t;
    for (const auto &p : przypadki) {
        QPushButton *b = t.o->Przycisk(p.kod);
        ASSERT_NE(b, nullptr) << int(p.kod);
        EXPECT_EQ(b->text(), QString::fromLatin1(p.napis)) << int(p.kod);
        t.o->Symulator.Terminal.RejestrKlawisza = 0;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(t.o->Symulator.Terminal.RejestrKlawisza, p.kod);
    }
    EXPECT_EQ(t.o->Przycisk(0), nullptr);
    EXPECT_EQ(t.o->Przycisk(19), nullptr);
}

TEST(Rq1SymulatorOkno, TheTimersOnlyRunWhileShown)
{
    TORQ1Symulator o(menu());
    EXPECT_EQ(o.windowTitle(), "Symulator");
    EXPECT_EQ(o.TiCentralka->interval(), 150);
    EXPECT_EQ(o.TiKlaw->interval(), 30);
    EXPECT_FALSE(o.TiCentralka->isActive());
    o.show();
    EXPECT_TRUE(o.TiCentralka->isActive());
    EXPECT_TRUE(o.TiKlaw->isActive());
    o.close();
    EXPECT_FALSE(o.TiCentralka->isActive());
    EXPECT_FALSE(o.TiKlaw->isActive());
}

TEST(Rq1SymulatorOkno, AKeyPressDrivesTheTerminalAndTheLcdShowsIt)
{
    Okno t;
    t.ms(900);
    EXPECT_EQ(t.lcd(0), "MENU GLOWNE         ");
    EXPECT_EQ(t.lcd(1), "Dane                ");
    t.klik(17); // OK on the jump: the submenu
    EXPECT_EQ(t.o->Symulator.Terminal.Wiersze[0].ID, 200);
    EXPECT_EQ(t.lcd(0), "DANE                ");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.lcd(i), t.o->Symulator.Terminal.Lcd[std::size_t(i)].Tekst) << i;

    // digits on the number row, with the entry cursor on 16 of 30 ticks
    t.klik(4, 60);
    t.klik(2, 60);
    const int faza = t.o->Symulator.Terminal.LicznikTaktow % 30;
    EXPECT_EQ(t.lcd(1), faza < 16 ? "42_                 " : "42                  ");
    t.ms(30 * ((faza < 16 ? 16 : 30) - faza));
    EXPECT_EQ(t.lcd(1), faza < 16 ? "42                  " : "42_                 ");
}

TEST(Rq1SymulatorOkno, TheCursorRowsInvertedPhaseReachesTheControl)
{
    Okno t;
    t.ms(900);
    t.klik(14, 300); // the cursor onto the state row 199
    ASSERT_EQ(t.o->Symulator.Terminal.Kursor, 2);
    bool odwrocony = false, zwykly = false;
    for (int i = 0; i < 15; ++i) {
        t.ms(30);
        const TLcdRQ1 *l = t.o->Lcd[2];
        if (l->Zapalone() == qRgb(108, 106, 0) && l->Zgaszone() == qRgb(14, 0, 68))
            odwrocony = true;
        if (l->Zapalone() == qRgb(14, 0, 68) && l->Zgaszone() == qRgb(138, 136, 0))
            zwykly = true;
        EXPECT_EQ(t.o->Lcd[0]->Zapalone(), qRgb(14, 0, 68));
        EXPECT_EQ(l->Tlo(), qRgb(192, 190, 0));
        EXPECT_EQ(l->Ramka(), qRgb(192, 190, 0));
    }
    EXPECT_TRUE(odwrocony);
    EXPECT_TRUE(zwykly);
}

TEST(Rq1SymulatorOkno, TheBeepOfTheUpKeyOnAGroupStart)
{
    ScopedScriptedUi ui;
    Okno t;
    t.ms(900);
    t.klik(13, 300); // from row 101 up to the label 100
    ASSERT_EQ(t.o->Symulator.Terminal.Kursor, 0);
    EXPECT_TRUE(ui->callsOf("beep").isEmpty());
    t.klik(13, 300); // on 100: only a beep
    EXPECT_EQ(ui->callsOf("beep").size(), 1);
    EXPECT_EQ(t.o->Symulator.Terminal.Kursor, 0);
}

TEST(Rq1SymulatorOkno, TheLogsGetTheDevicesLines)
{
    Okno t;
    t.ms(900);
    t.klik(17);
    t.klik(4, 60);
    t.klik(2, 60);
    t.klik(17);
    const TDziennikRQ1 &d = t.o->Symulator.Dziennik;
    ASSERT_FALSE(d.Protokol.isEmpty());
    EXPECT_EQ(linie(t.o->Memo1), d.Protokol);
    EXPECT_TRUE(linie(t.o->Memo1).contains("Cen: WierszeALL"));
    EXPECT_EQ(linie(t.o->Memo2), QStringList{"Do VL-> [2026-12-28 12:00:00] ID:21= 42"});
    EXPECT_EQ(linie(t.o->Memo2), d.Dane);

    // showing the window again starts both devices and both logs afresh
    t.o->hide();
    t.o->show();
    t.o->TiCentralka->stop();
    t.o->TiKlaw->stop();
    EXPECT_TRUE(linie(t.o->Memo2).isEmpty());
    EXPECT_EQ(t.o->Symulator.Centralka.Tryb, 0);
    EXPECT_EQ(t.o->Symulator.Terminal.Wiersze[0].ID, 0);
}

// The control draws 20 cells of 5 x 8 dots: a lit cell holds lit dots, a blank one only unlit
// dots, and the background shows between the cells.
TEST(Rq1SymulatorOkno, TheLcdControlDrawsTwentyCells)
{
    TLcdRQ1 l;
    l.resize(l.sizeHint());
    const QRgb tlo = qRgb(192, 190, 0), zap = qRgb(14, 0, 68), zg = qRgb(138, 136, 0);
    l.UstawKolory(tlo, tlo, zap, zg);

    struct Przypadek
    {
        const char *tekst;
        const char *zapaloneKomorki; // '#' where the cell must hold a lit dot
    };
    const Przypadek przypadki[] = {{"********************", "####################"},
                                   {"A", "#..................."},
                                   {"                   W", "...................#"},
                                   {"1 2 3 4 5 6 7 8 9 0", "#.#.#.#.#.#.#.#.#.#."},
                                   {"", "...................."},
                                   {"abcdefghijklmnopqrstuvwxyz", "####################"}};
    for (const auto &p : przypadki) {
        l.UstawTekst(p.tekst);
        ASSERT_EQ(l.Tekst().size(), 20);
        const QImage img = l.grab().toImage();
        for (int i = 0; i < 20; ++i) {
            const QRect k = l.Komorka(i);
            ASSERT_TRUE(l.rect().contains(k)) << i;
            EXPECT_EQ(ma(img, k, zap), p.zapaloneKomorki[i] == '#') << p.tekst << " cell " << i;
            EXPECT_TRUE(ma(img, k, zg)) << p.tekst << " cell " << i; // the faint grid
        }
        // between two cells: the background
        const QRect k0 = l.Komorka(0), k1 = l.Komorka(1);
        const QRect przerwa(k0.right() + 2, k0.top(), k1.left() - k0.right() - 3, k0.height());
        EXPECT_FALSE(ma(img, przerwa, zap));
        EXPECT_FALSE(ma(img, przerwa, zg));
    }

    // the entry cursor fills the bottom dot row of its cell and nothing above it
    l.UstawTekst("_");
    const QImage img = l.grab().toImage();
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(img.pixel(l.Kropka(0, x, 7).center()) & 0xFFFFFFu, zap & 0xFFFFFFu);
        EXPECT_EQ(img.pixel(l.Kropka(0, x, 3).center()) & 0xFFFFFFu, zg & 0xFFFFFFu);
    }
}

TEST(Rq1SymulatorOkno, TheEditorsOpeningRunsTheImageModally)
{
    TMenuRQ1 m = menu();
    bool otwarte = false;
    whenModalOpens<TORQ1Symulator>([&](TORQ1Symulator *o) {
        otwarte = true;
        EXPECT_TRUE(o->isModal());
        EXPECT_EQ(o->Symulator.Centralka.Obraz(), m.ObrazWPamieci());
        EXPECT_TRUE(o->TiKlaw->isActive());
        o->bZamknij->click();
    });
    OtworzSymulatorRQ1(nullptr, m.ObrazWPamieci());
    EXPECT_TRUE(otwarte);
}
