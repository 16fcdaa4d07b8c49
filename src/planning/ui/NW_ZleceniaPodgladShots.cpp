/*
 * Builds two windows with fixed sample data for the shots: the orders preview and the attachment
 * list. For the preview, order documents are composed as XML text, packed into one byte stream and
 * placed in the window's getter, and LoadComplete() then takes them in as at the end of a
 * download. The day, the axis clock and the vehicle check are replaced before that, so the picture
 * does not follow the real date or the vehicle database. Both builders show their window, let
 * pending events run and return it without a parent.
 */
#include "planning/ui/NW_ZleceniaPodgladShots.h"

#include "orders/NW_SynchroFiles.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_ZleceniaPodglad.h"
#include "planning/ui/NW_ZleceniaZalaczniki.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QListWidget>
#include <QTableView>

namespace velmo {

namespace {

constexpr TDateTime kDzisZdjec = 46091; // 2026-03-10

// One stage of a sample order, held as pointers to string literals; data is written as
// yyMMddhhmmss, so 260310103000 is 10 March 2026, 10:30.
struct TEtapZdjecia
{
    const char *id, *data, *nazwa, *adres;
};

// Puts the arguments into the XML as they are, without escaping: names must hold no markup
// characters and tresc no "]]>", which would end its CDATA section. The arguments pliki and eta
// are ready XML fragments, and an empty pliki leaves the ZALACZNIKI element out altogether.
QByteArray dokumentZdjecia(const char *numer, const char *nazwa, int pojazd, const char *nazwaPoj,
                           const char *kierowca, const char *status, const char *statusEtapu,
                           const char *aktEtap, const char *akcja, const char *tresc,
                           const char *dataWiad, const char *pliki, const char *eta,
                           std::initializer_list<TEtapZdjecia> etapy)
{
    QByteArray e;
    for (const TEtapZdjecia &s : etapy)
        e += QByteArray("<ETAP ID=\"") + s.id + "\"><DATA>" + s.data + "</DATA><NAZWA>" + s.nazwa
             + "</NAZWA><ADRES>" + s.adres + "</ADRES></ETAP>";
    // dataWiad is an hhmm time put on the fixed day: "1105" gives 260310110500 both as the
    // progress date and as the message date. When it is empty the progress date falls back to
    // 260310080000 and the message date stays empty. LICZBA is taken from the list itself, so it
    // agrees with the stages written.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE NAZWA=\"") + nazwa
           + "\"><INFO NUMER=\"" + numer + "\" UID=\"1\"><POJAZD><ID>" + QByteArray::number(pojazd)
           + "</ID><NAZWA>" + nazwaPoj + "</NAZWA></POJAZD><KIEROWCA><ID>1</ID><NAZWA>" + kierowca
           + "</NAZWA></KIEROWCA><ETAPY LICZBA=\"" + QByteArray::number(int(etapy.size())) + "\">"
           + e + "</ETAPY><ID_OST_ETAP>0</ID_OST_ETAP></INFO><POSTEP><STATUS ZLECENIE=\"" + status
           + "\" ETAP=\"" + statusEtapu + "\"/><DATA>260310"
           + QByteArray(dataWiad[0] ? dataWiad : "0800") + "00</DATA><AKT_ETAP ID=\"" + aktEtap
           + "\" XID=\"0\" AKCJA=\"" + akcja + "\"/><WIADOMOSC><DATA>"
           + (dataWiad[0] ? QByteArray(QByteArray("260310") + dataWiad + "00") : QByteArray())
           + "</DATA><TRESC><![CDATA[" + tresc
           + "]]></TRESC></WIADOMOSC><DANE_GPS><POMIAR/><DATA_GPS/><POZYCJA LAT=\"0\" "
             "LON=\"0\"/><LKM/></DANE_GPS>"
           + (pliki[0] ? QByteArray(QByteArray("<ZALACZNIKI>") + pliki + "</ZALACZNIKI>")
                       : QByteArray())
           + "</POSTEP><ETA>" + eta + "<ZLECENIE/></ETA></ZLECENIE>";
}

// Packs each document as a 72-byte header followed by its bytes, with nothing between one document
// and the next header. Byte 0 holds the length of the name, the name starts at byte 1, and bytes
// 68 to 71 hold the document's size; the rest stays zero.
QByteArray strumienZdjecia(const std::vector<QByteArray> &dokumenty)
{
    QByteArray s;
    int n = 0;
    for (const QByteArray &d : dokumenty) {
        const QByteArray nazwa = "z" + QByteArray::number(++n) + ".xml";
        QByteArray head(72, '\0');
        head[0] = char(nazwa.size());
        // Replaces as many bytes as the name has, so the header keeps its 72 bytes; a name must
        // fit in the 67 bytes before the size.
        head.replace(1, nazwa.size(), nazwa);
        const auto size = quint32(d.size());
        // The size goes in with the lowest byte first, whatever the machine's byte order: 1500
        // (0x05DC) becomes DC 05 00 00.
        for (int i = 0; i < 4; ++i)
            head[68 + i] = char((size >> (8 * i)) & 0xFF);
        s += head + d;
    }
    return s;
}

QWidget *podglad()
{
    auto *w = new TONW_ZleceniaPodglad();
    w->Logika().Dzis = [] {
        return kDzisZdjec;
    };
    w->Logika().PojazdWBazie = [](std::int32_t) {
        return true;
    };
    w->Logika().Nazwy = {};
    // The axis stands at 11:20 of the sample day: 680 minutes / 1440 = 0.472 of a day.
    w->Os->SetClock([] { return kDzisZdjec + (11 * 60 + 20) / 1440.0; });
    const char *eta1
            = "<AKT_ETAP><CZAS>48</CZAS><DYSTANS>37</DYSTANS><STATUS>0</STATUS></AKT_ETAP>";
    const char *eta2 = "<AKT_ETAP><CZAS>135</CZAS><DYSTANS>112</DYSTANS><STATUS>1</STATUS>"
                       "</AKT_ETAP>";
    // The orders differ on purpose in status, message, files and ETA; 0012/260310 has none of the
    // last three, and its current stage "0" matches no stage in its list.
    w->Getter().Stream = strumienZdjecia({
            dokumentZdjecia("0014/260310", "Palety Stryków", 11, "WA 4512K", "Jan Kowalski", "2",
                            "2", "1402", "3;Rozładunek", "Rozładunek zakończony, jadę dalej",
                            "1105", "<PLIK>WZ_0014.pdf</PLIK><PLIK>skan_palet.jpg</PLIK>", eta1,
                            {{"1401", "260310070000", "Załadunek", "Stryków, Magazynowa 4"},
                             {"1402", "260310103000", "Rozładunek", "Łódź, Widzewska 12"},
                             {"1403", "260310124500", "Odbiór zwrotów", "Łódź, Retkińska 80"},
                             {"1404", "260310150000", "Powrót", "Stryków, Magazynowa 4"}}),
            dokumentZdjecia("0013/260310", "AGD Poznań - Warszawa", 12, "EL 7730S", "Piotr Nowak",
                            "2", "0", "1302", "2;Dojazd", "Korek na A2", "1040", "", eta2,
                            {{"1301", "260310060000", "Załadunek", "Poznań, Głogowska 200"},
                             {"1302", "260310133000", "Rozładunek", "Warszawa, Łopuszańska 38"}}),
            dokumentZdjecia("0012/260310", "Napoje Lublin", 13, "LU 20931", "Anna Wiśniewska", "5",
                            "", "0", "", "", "", "", "",
                            {{"1201", "260310140000", "Załadunek", "Lublin, Zemborzycka 5"},
                             {"1202", "260310170000", "Rozładunek", "Radom, Żeromskiego 3"}}),
            dokumentZdjecia("0009/260309", "Meble Gniezno", 14, "PO 1187M", "Tomasz Zieliński", "3",
                            "2", "902", "4;Koniec", "Dokumenty podpisane", "1530",
                            "<PLIK>protokol.pdf</PLIK>", "",
                            {{"901", "260309090000", "Załadunek", "Gniezno, Fabryczna 1"},
                             {"902", "260309113000", "Rozładunek", "Poznań, Obornicka 11"}}),
    });
    w->resize(1320, 520);
    w->show();
    // Stopped only after show(), so that a timer started while showing is halted too and no tick
    // refreshes the sample list.
    w->Timer.stop();
    w->LoadComplete();
    QTableView *t = w->Siatka->table();
    // Makes the first cell current, as a user's click would, so that the picture has a selected
    // row.
    t->setCurrentIndex(t->model()->index(0, 0));
    QApplication::processEvents();
    return w;
}

QWidget *zalaczniki()
{
    // The download is replaced by a function that leaves its output array untouched, so the window
    // needs no server.
    auto *d = new TONW_ZleceniaZalaczniki(nullptr,
                                          [](const QByteArray &, int, QByteArray &) { return 2; });
    d->UstawSN(1011);
    d->UstawListe(QStringLiteral("WZ_0014.pdf\r\nskan_palet.jpg\r\nprotokol_szkody.jpg"));
    d->FileListBox->setCurrentRow(1);
    // show() returns at once even for a modal dialog, where exec() would wait for somebody to
    // close it.
    d->show();
    QApplication::processEvents();
    return d;
}

} // namespace

void registerOrdersPreviewShots()
{
    registerShot(QStringLiteral("TONW_ZleceniaPodglad"), [] { return podglad(); });
    registerShot(QStringLiteral("TONW_ZleceniaZalaczniki"), [] { return zalaczniki(); });
}

} // namespace velmo
