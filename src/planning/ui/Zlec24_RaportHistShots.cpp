#include "planning/ui/Zlec24_RaportHistShots.h"

#include "planning/ui/Zlec24_RaportHist.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QComboBox>

namespace velmo {

namespace {

constexpr TDateTime kRaportHistTeraz = 46095 + 0.5; // 2026-03-14 12:00

QByteArray poleHist(const char *tag, const QByteArray &v)
{
    return QByteArray("<") + tag + ">" + v + "</" + tag + ">\r\n";
}

QByteArray pktHist(const char *ob, const QByteArray &ti, const QByteArray &pb, int p1 = 0)
{
    return "<PKT>\r\n" + poleHist("OB", QByteArray(ob)) + poleHist("TI", ti) + poleHist("PB", pb)
           + poleHist("P1", QByteArray::number(p1)) + "</PKT>\r\n";
}

// one order of day `dd` (March 2026): the start, and the target planned at `plan` and reached at
// `byl` (empty: not yet), as hhmm
QByteArray z24Hist(int xid, int dd, const char *poj, const char *kier, const char *lad,
                   const char *start, const char *cel, const char *plan, const char *byl)
{
    const QByteArray dzien = "2603" + QByteArray::number(dd).rightJustified(2, '0');
    const QByteArray nz = QByteArray::number(xid).rightJustified(5, '0') + "/2026";
    const QByteArray dotarl = *byl ? dzien + byl + "00" : QByteArray();
    return "<Z24>\r\n" + poleHist("XID", QByteArray::number(xid)) + poleHist("DT", dzien + "060000")
           + poleHist("NZ", nz) + poleHist("SN", QByteArray::number(2000 + xid % 5))
           + poleHist("POJ", poj) + poleHist("KIER", kier) + poleHist("LAD", lad)
           + poleHist("OL", QByteArray()) + pktHist(start, dzien + "060000", dzien + "060500")
           + pktHist(cel, dzien + plan + "00", dotarl, 1) + "</Z24>\r\n";
}

QByteArray odpowiedzHist()
{
    // cp1250 of the Polish letters written as bytes
    return z24Hist(21, 9, "WA 4512K", "Jan Kowalski", "Palety 18 szt.", "Stryk\xf3w",
                   "\xa3\xf3"
                   "d\x9f Retkinia",
                   "1000", "1010")
           + z24Hist(22, 9, "EL 7730S", "Piotr Nowak", "AGD", "Pozna\xf1", "Warszawa", "1400",
                     "1515")
           + z24Hist(23, 10, "WA 4512K", "Jan Kowalski", "Napoje", "Stryk\xf3w", "Konin", "1130",
                     "1125")
           + z24Hist(24, 10, "LU 20931", "Anna Wi\x9cniewska", "Napoje", "Lublin", "Radom", "1400",
                     "1445")
           + z24Hist(25, 11, "WA 4512K", "Marek Lis", "Palety 18 szt.", "Stryk\xf3w",
                     "Pu\xb3"
                     "awy",
                     "0930", "1105")
           + z24Hist(26, 12, "PO 1187M", "Tomasz Zieli\xf1ski", "Meble", "Gniezno", "Pozna\xf1",
                     "1030", "1100")
           + z24Hist(27, 13, "WA 4512K", "Jan Kowalski", "Stal", "Stryk\xf3w", "Kutno", "0900",
                     "0850")
           + z24Hist(28, 14, "WA 4512K", "Jan Kowalski", "Palety 18 szt.", "Stryk\xf3w",
                     "Gda\xf1sk", "1600", "");
}

QWidget *oknoHist(bool odmowa)
{
    auto *w = new TOZlec24_RaportHist();
    auto &l = w->Logika();
    l.Teraz = [] {
        return kRaportHistTeraz;
    };
    l.Zapytanie = [odmowa](TDateTime, TDateTime, QByteArray &t) {
        if (odmowa)
            return 503;
        t = odpowiedzHist();
        return 200;
    };
    w->resize(1320, 330);
    w->show();
    w->eOdD->UstawDate(46090);
    w->eDoD->UstawDate(46096);
    w->Button1Click();
    if (!odmowa) {
        w->ePojazd->setCurrentIndex(w->ePojazd->findText(QStringLiteral("WA 4512K")));
        // "Opóźnienie" double-clicked twice: the longest delay first
        w->EkranNaglowekDblClick(8);
        w->EkranNaglowekDblClick(8);
    }
    QApplication::processEvents();
    return w;
}

} // namespace

void registerDailyOrdersReportShots()
{
    registerShot(QStringLiteral("TOZlec24_RaportHist"), [] { return oknoHist(false); });
    registerShot(QStringLiteral("TOZlec24_RaportHist_Odmowa"), [] { return oknoHist(true); });
}

} // namespace velmo
