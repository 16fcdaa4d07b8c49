/*
 * Writes a server answer by hand and turns it into pictures of the order view and of the point
 * list. okno puts a fixed clock and a made-up query into the window and refreshes through the
 * window's own path, while lista parses the same answer directly and shows one order from it. Both
 * use the time kTeraz, so the answer's times and that clock have to be changed together.
 */
#include "planning/ui/Zlec24_RaportAktShots.h"

#include "planning/ui/Zlec24_ListaPkt.h"
#include "planning/ui/Zlec24_RaportAkt.h"
#include "platform/ui/Shots.h"

#include <QApplication>

#include <memory>

namespace velmo {

namespace {

// 13:25 is 805 minutes, about 0.559 of a day. In odpowiedz the points planned before it have a PB
// time, and the two planned for 14:00 have none.
constexpr TDateTime kTeraz = 46091 + (13 * 60 + 25) / 1440.0; // 2026-03-10 13:25

// The value goes in unescaped, so it must not hold markup characters.
QByteArray pole(const char *tag, const QByteArray &v)
{
    return QByteArray("<") + tag + ">" + v + "</" + tag + ">\r\n";
}

// An empty pb still writes its element, only without text, as for Warszawa and Radom. Only the
// last point of each order passes 1 as p1.
QByteArray pkt(const char *ob, const char *ti, const char *pb, int dp, int ds, int ts, int p1 = 0)
{
    // leaving half an hour after the planned arrival
    const QByteArray wyjazd = QByteArray(ti).left(8) + "3000";
    return "<PKT>\r\n" + pole("OB", QByteArray(ob)) + pole("TI", ti) + pole("TO", wyjazd)
           + pole("PB", pb) + pole("DP", QByteArray::number(dp))
           + pole("DS", QByteArray::number(ds)) + pole("TS", QByteArray::number(ts))
           + pole("P1", QByteArray::number(p1)) + "</PKT>\r\n";
}

// The SN is made from the XID: 11 gives 1011. Each order needs its own XID, because lista finds
// its order by it.
QByteArray z24(int xid, const char *nz, const char *poj, const char *tr, const char *lad,
               const char *kier, const char *tel, const QByteArray &punkty)
{
    const auto t = [](const char *s) {
        return QByteArray(s);
    };
    return "<Z24>\r\n" + pole("XID", QByteArray::number(xid)) + pole("DT", "260310060000")
           + pole("NZ", t(nz)) + pole("TR", t(tr)) + pole("SN", QByteArray::number(1000 + xid))
           + pole("POJ", t(poj)) + pole("KIER", t(kier)) + pole("TEL", t(tel)) + pole("LAD", t(lad))
           + pole("OL", QByteArray()) + punkty + "</Z24>\r\n";
}

QByteArray odpowiedz()
{
    // cp1250 of the Polish letters written as bytes
    return z24(11, "ZD/2026/0311", "WA 4512K",
               "Stryk\xf3w - \xa3\xf3"
               "d\x9f",
               "Palety 18 szt.", "Jan Kowalski", "600 100 200",
               pkt("Stryk\xf3w", "260310070000", "260310065500", 0, 0, 0)
                       + pkt("\xa3\xf3"
                             "d\x9f Widzew",
                             "260310083000", "260310084500", 32, 31, 0)
                       + pkt("\xa3\xf3"
                             "d\x9f Retkinia",
                             "260310100000", "260310101000", 14, 15, 0, 1))
           + z24(12, "ZD/2026/0312", "EL 7730S", "Pozna\xf1 - Warszawa", "Chemia gosp.|AGD",
                 "Piotr Nowak", "601 222 333",
                 pkt("Pozna\xf1", "260310060000", "260310060500", 0, 0, 0)
                         + pkt("Konin", "260310080000", "260310081500", 105, 104, 0)
                         + pkt("Warszawa", "260310140000", "", 210, 96, 85, 1))
           + z24(13, "ZD/2026/0313", "LU 20931", "Lublin - Radom", "Napoje", "Anna Wi\x9cniewska",
                 "602 444 555",
                 pkt("Lublin", "260310110000", "260310111000", 0, 0, 0)
                         + pkt("Pu\xb3"
                               "awy",
                               "260310120000", "260310123500", 48, 47, 0)
                         + pkt("Radom", "260310140000", "", 95, 61, 52, 1))
           + z24(14, "ZD/2026/0314", "PO 1187M", "Gniezno - Pozna\xf1", "Meble",
                 "Tomasz Zieli\xf1ski", "603 666 777",
                 pkt("Gniezno", "260310090000", "260310090500", 0, 0, 0)
                         + pkt("Pozna\xf1", "260310103000", "260310110500", 52, 53, 0, 1));
}

QWidget *okno(bool odmowa)
{
    auto *w = new TOZlec24_RaportAkt();
    auto &l = w->Logika();
    // The clock and the query are replaced before show(), which already starts the window's logic
    // and its timer.
    l.Teraz = [] {
        return kTeraz;
    };
    // The counter is shared because the stored function outlives this call and may be copied.
    auto n = std::make_shared<int>(0);
    l.Zapytanie = [n, odmowa](TDateTime, TDateTime, QByteArray &t) {
        // With odmowa the first query finds 0 and succeeds, and the second finds 1 and returns
        // 503. Without it the counter is not touched and every query succeeds.
        if (odmowa && (*n)++ > 0)
            return 503;
        t = odpowiedz();
        return 200;
    };
    w->resize(1320, 300);
    w->show();
    w->Odswiez();
    // The first refresh has filled the rows, so the refused one leaves them in place and the error
    // line can name their time.
    if (odmowa)
        w->Odswiez();
    // the countdown a little after the refresh
    for (int i = 0; i < 7; ++i)
        w->Timer1Timer();
    w->Timer1.stop();
    QApplication::processEvents();
    return w;
}

// The point list of the order under way to Warszawa, analysed as the view analyses it.
QWidget *lista()
{
    const std::vector<Zlec24_RaportAkt::TWiersz> w
            = Zlec24_RaportAkt::CzytajWiersze(odpowiedz(), kTeraz);
    auto *d = new TOZlec24_ListaPkt();
    for (const auto &r : w)
        if (r.Stan.XID == 12)
            d->UstawStan(r.Stan);
    d->show();
    d->Dopasuj();
    // the shots' screen is narrower than the columns: as wide as a desktop would let it be
    d->resize(1190, 260);
    QApplication::processEvents();
    return d;
}

} // namespace

void registerDailyOrderStateShots()
{
    registerShot(QStringLiteral("TOZlec24_RaportAkt"), [] { return okno(false); });
    registerShot(QStringLiteral("TOZlec24_RaportAkt_Odmowa"), [] { return okno(true); });
    registerShot(QStringLiteral("TOZlec24_ListaPkt"), [] { return lista(); });
}

} // namespace velmo
