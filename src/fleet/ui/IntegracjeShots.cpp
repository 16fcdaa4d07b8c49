// A haulier's trucks: eleven chosen for the border crossings with the download under way, four
// of them with the Danish service, and the SENT panel on 2026-03-10 with an integration running,
// one that ended the day before, one still to come and vehicles without any.
#include "fleet/ui/IntegracjeShots.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "fleet/ui/DaniaSetSN.h"
#include "fleet/ui/PrzekroczeniaGranic.h"
#include "fleet/ui/SENT_PanelDef.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QDate>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace velmo {

namespace integracje_shots {

struct Pojazd
{
    const char *nazwa, *rejestracja;
};
// Position in this table decides identity: entry i becomes vehicle Id i + 1 with SN 204101 + i.
// The records in ustawSENT and the serials in the Danish shot refer to those numbers, so add new
// trucks at the end.
const Pojazd kPojazdy[] = {{"DAF XF 480", "WPR 2231A"},    {"Iveco S-Way", "EL 7K301"},
                           {"MAN TGX 18.510", "WGM 441C"}, {"Mercedes Actros", "EPI 20AX"},
                           {"Renault T 480", "WND 8H21"},  {"Scania R450", "WX 1021M"},
                           {"Volvo FH 460", "WE 5T114"},   {"Volvo FH 500", "WE 5T200"},
                           {"Scania S500", "PO 4RT77"},    {"MAN TGS 26.440", "KR 9WW10"}};
constexpr int kIle = int(sizeof(kPojazdy) / sizeof(kPojazdy[0]));

// The year is fixed at 2026 and the month defaults to March, so dzien(10) is 10 March and
// dzien(12, 2) is 12 February.
TDateTime dzien(int d, int m = 3)
{
    return fromQDate(QDate(2026, m, d));
}

std::vector<TDanePojazdu> baza()
{
    std::vector<TDanePojazdu> v;
    for (int i = 0; i < kIle; ++i) {
        TDanePojazdu d;
        // Ids start at one because 0 stands for "no vehicle" in idPojazduZSN below; lookups by id
        // therefore subtract one.
        d.Id = i + 1;
        d.SN = 204101 + i;
        d.Nazwa = QString::fromUtf8(kPojazdy[i].nazwa);
        d.Rejestracja = QString::fromUtf8(kPojazdy[i].rejestracja);
        v.push_back(d);
    }
    return v;
}

// Builds one record with a tag per line. The CRLF line ends matter, since ustawSENT cuts the text
// into lines afterwards.
QByteArray blok(int id, const char *biz, const char *mail, const char *powiad, TDateTime od,
                TDateTime do_)
{
    return "<P>\r\n<ID>" + QByteArray::number(id) + "</ID>\r\n<IDBIZ>" + biz + "</IDBIZ>\r\n<MAIL>"
           + mail + "</MAIL>\r\n<POWIAD>" + powiad + "</POWIAD>\r\n<DOD>"
           + Robocze::DataCzasTekstXML(od) + "</DOD>\r\n<DDO>" + Robocze::DataCzasTekstXML(do_)
           + "</DDO>\r\n</P>";
}

void ustawSENT(TSENT_PanelDefLogika &l)
{
    l.Uslugi.pojazdy = [] {
        return baza();
    };
    l.Uslugi.teraz = [] {
        // Noon on 10 March: a day is 1.0, so adding 0.5 gives 12:00. The record dates below are
        // chosen around this fixed moment, which keeps the row states the same whatever the real
        // date.
        return dzien(10) + 0.5;
    };
    // Ignores the request and answers with records for vehicles 1, 3, 5 and 8; the other six have
    // none. Against 10 March, the record of 5 ended on the 9th and that of 8 starts on the 15th.
    l.Uslugi.wyslij = [](const QList<QByteArray> &, QList<QByteArray> &odp) {
        const QByteArray t
                = blok(1, "SENT-0001", "dyspozytor@przewozy.pl", "48601222333;serwis@przewozy.pl;",
                       dzien(1), dzien(31))
                  + "\r\n"
                  + blok(3, "SENT-0003", "dyspozytor@przewozy.pl", "48601222333;", dzien(10),
                         dzien(10))
                  + "\r\n" + blok(5, "SENT-0005", "biuro@przewozy.pl", "", dzien(12, 2), dzien(9))
                  + "\r\n" + blok(8, "SENT-0008", "biuro@przewozy.pl", "", dzien(15), dzien(30));
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed() then
        // removes.
        odp = t.split('\n');
        for (QByteArray &x : odp)
            x = x.trimmed();
        return 0;
    };
}

} // namespace integracje_shots

void registerIntegrationShots()
{
    namespace s = integracje_shots;
    registerShot(QStringLiteral("TOPobranieCSVPrzekrGranic"), [] {
        auto *w = new TOPobranieCSVPrzekrGranic;
        // The id list, the caption and the progress range are set by hand here, so a change from
        // 11 has to be made in all three.
        w->Pojazdy = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        w->eWybrane->setText(QStringLiteral("Ilość wybranych: 11"));
        w->eOd->UstawDate(s::dzien(2));
        w->eDo->UstawDate(s::dzien(9));
        w->rbXML->setChecked(true);
        w->pb->setRange(1, 11);
        // In a range of 1 to 11, 6 is the midpoint: (6 - 1) / (11 - 1) is one half.
        w->pb->setValue(6);
        w->bPobierz->setEnabled(false);
        return w;
    });
    registerShot(QStringLiteral("TODaniaSetSN"), [] {
        auto *d = new TODaniaSetSN;
        TDaniaSetSNLogika::TUslugi &u = d->Logika.Uslugi;
        u.wyslij = [](const QList<QByteArray> &, QList<QByteArray> &odp) {
            // Four serials belong to the table and 999999 does not, so the reply also covers a
            // number without a vehicle.
            odp = {"<SN>204108</SN>", "<SN>204102</SN>", "<SN>204105</SN>", "<SN>204110</SN>",
                   "<SN>999999</SN>"};
            return 0;
        };
        // Turns a serial into a table id: 204108 gives 8, while 999999 falls outside the range and
        // gives 0.
        u.idPojazduZSN = [](std::int32_t sn) {
            return sn >= 204101 && sn < 204101 + s::kIle ? sn - 204100 : 0;
        };
        // Expects an id from 1 to kIle, since it indexes the table without a check; the same holds
        // for the registration lookup.
        u.nazwaPojazdu = [](std::int32_t id) {
            return QString::fromUtf8(s::kPojazdy[id - 1].nazwa);
        };
        u.rejestracjaPojazdu = [](std::int32_t id) {
            return QString::fromUtf8(s::kPojazdy[id - 1].rejestracja);
        };
        return d;
    });
    registerShot(QStringLiteral("TOSENT_PanelDef"), [] {
        auto *w = new TOSENT_PanelDef;
        // The fixed services go in before the window is shown, so what it reads on opening comes
        // from them.
        s::ustawSENT(w->Logika);
        w->show();
        w->Siatka->selectRow(2);
        return w;
    });
    registerShot(QStringLiteral("TOSENT_DanePoj"), [] {
        TSENT_PanelDefLogika l;
        s::ustawSENT(l);
        // Lista[0] below needs a filled list, so the loading has to come first.
        l.Wczytaj();
        return new TOSENT_DanePoj(l.Lista[0], l.Maile(), l.AdresyPowiadomien());
    });
}

} // namespace velmo
