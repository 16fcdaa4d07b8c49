// A whole walk of a sample menu on the two simulated devices: open the menu, go down into a
// submenu, type a number and confirm it, choose a state row, go back. The data log gets the two
// values and the protocol log the frames exactly as laid out here byte by byte.
#include "RQ1TestSupport.h"

#include "events/PomoceEVMenuTerminala.h"

#include <gtest/gtest.h>

using namespace rq1test;

namespace {

QByteArray pk(const char *t)
{
    return PomoceEV::SpakujTekstTerminala(t);
}

} // namespace

TEST(Rq1MenuWalk, ASampleMenuFromEndToEnd)
{
    TMenuRQ1 menu;
    menu.Wiersze = {wiersz(100, 0x11, "Menu glowne"),    wiersz(101, 2, "Dane", 200, 100),
                    wiersz(199, 3, "W trasie", 11, 100), wiersz(0, 0),
                    wiersz(200, 0x11, "Dane", 0, 100),   wiersz(201, 4, "", 21, 100),
                    wiersz(299, 3, "Zaladunek", 22, 100)};
    menu.Sprawdz();
    for (const auto &w : menu.Wiersze)
        ASSERT_FALSE(w.BladKolejnosci || w.BrakCelu || w.BrakRodzica) << w.ID;
    ASSERT_FALSE(PomoceEV::CzyBrakMenu(menu.ObrazWPamieci()));
    Para p(menu.ObrazWPamieci());

    // open: the first screen, the cursor on the jump
    p.ms(900);
    ASSERT_EQ(p.id(0), 100);
    EXPECT_EQ(p.lcd(0), "MENU GLOWNE         ");
    EXPECT_EQ(p.lcd(1), "Dane                ");
    EXPECT_EQ(p.s.Terminal.Kursor, 1);

    // down into the submenu
    p.klawisz(RQ1Klawisze::kOK);
    ASSERT_EQ(p.id(0), 200);
    ASSERT_EQ(p.s.Terminal.Kursor, 1);

    // a number typed and confirmed
    p.klawisz(4, 60);
    p.klawisz(2, 60);
    EXPECT_EQ(p.tekst(1), "42");
    p.klawisz(RQ1Klawisze::kOK);
    EXPECT_EQ(p.s.Terminal.Wiersze[1].DoWyslania, 0) << "confirmed";
    ASSERT_EQ(p.s.Terminal.Kursor, 2);

    // a state row chosen
    p.klawisz(RQ1Klawisze::kOK);
    EXPECT_EQ(p.s.Terminal.Wiersze[2].DoWyslania, 0);
    ASSERT_EQ(p.s.Terminal.Kursor, 0);

    // back to the main menu
    p.klawisz(RQ1Klawisze::kWstecz);
    EXPECT_EQ(p.id(0), 100);

    const QString czas = QString::fromLatin1(kTerazTekst);
    EXPECT_EQ(p.s.Dziennik.Dane, (QStringList{"Do VL-> [" + czas + "] ID:21= 42",
                                              "Do VL-> [" + czas + "] ID:22= zaladunek"}));

    // the frames, laid out by hand
    const QByteArray ekran1 = bajty({15, 0x64, 0, 0x11, 0, 0}) + pk("menu glowne")
                              + bajty({13, 0x65, 0, 2, 0x64, 0, 200, 0, 0, 0}) + pk("dane")
                              + bajty({16, 0xC7, 0, 3, 0x64, 0, 11, 0, 0, 0}) + pk("w trasie");
    ASSERT_EQ(ekran1.size(), 44);
    const QByteArray ekran2 = bajty({9, 0xC8, 0, 0x11, 0x64, 0}) + pk("dane")
                              + bajty({10, 0xC9, 0, 4, 0x64, 0, 21, 0, 0, 0})
                              + bajty({17, 0x2B, 1, 3, 0x64, 0, 22, 0, 0, 0}) + pk("zaladunek");
    QByteArray prosba21 = bajty({0x74, 0xF4, 0xC8, 0, 0x2B, 1, 21, 0, '4', '2'});
    prosba21 += QByteArray(18, '\0');
    QByteArray prosba22 = bajty({0x74, 0xF4, 0xC8, 0, 0xC8, 0, 22, 0});
    prosba22 += QByteArray("zaladunek").leftJustified(20, '\0');
    const QStringList oczekiwane{
            "Cen: PytStat",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 4}))),
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0, 0, 0, 0, 0, 0, 0, 0}))),
            "Cen: Status",
            "Cen: WierszeALL",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 3, 50, 0}) + ekran1)),
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0x64, 0, 0x65, 0, 0, 1, 0, 0}))),
            "Cen: PotwOdbEkran",
            // byte 6, the idle seconds: each key starts them again, and the terminal's tick that
            // leaves 32 after division by 33 has come once since the key
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0x64, 0, 0x65, 0, 1, 0, 17, 0}))),
            "Cen: Status",
            "Cen: Klawisz",
            "Cen: WierszeALL",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 3, 42, 0}) + ekran2)),
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0xC8, 0, 0xC9, 0, 1, 1, 0, 0}))),
            "Cen: K->C " + hex(zCrc(prosba21)),
            "Cen: Prosba ID",
            "Cen: Do VL-> [" + czas + "] ID:21= 42",
            "Cen: PotwOdbID",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 5, 21, 0}))),
            "Cen: K->C " + hex(zCrc(prosba22)),
            "Cen: Prosba ID",
            "Cen: Do VL-> [" + czas + "] ID:22= zaladunek",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 5, 22, 0}))),
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0xC8, 0, 0xC8, 0, 1, 0, 18, 0}))),
            "Cen: Klawisz",
            "Klaw: C->K " + hex(zCrc(bajty({0x47, 3, 50, 0}) + ekran1)),
            "Cen: K->C " + hex(zCrc(bajty({0x74, 0xF1, 0x64, 0, 0x65, 0, 1, 1, 0, 0}))),
            "Cen: PotwOdbEkran",
    };
    // each in this order, with the log's other lines (the repeated PytStat and Status) between
    const QStringList &log = p.s.Dziennik.Protokol;
    qsizetype od = 0;
    for (const QString &l : oczekiwane) {
        const qsizetype i = log.indexOf(l, od);
        ASSERT_GE(i, 0) << "missing after line " << od << ": " << l.toStdString() << "\n"
                        << log.mid(od, 12).join('\n').toStdString();
        od = i + 1;
    }
}
