#pragma once
// Preview documents of orders as the server keeps them, written by hand from the document's
// description (not by the program's own builder), and the multi-file stream that carries them.
#include <QByteArray>

#include <utility>
#include <vector>

namespace velmo::test::podglad {

// What one preview document says; the defaults make a readable order of vehicle 7 with two
// stages, the second one current.
struct Dok
{
    QByteArray numer = "0012/261229";
    QByteArray nazwa = "Dostawa palet";
    QByteArray pojazd = "7", pojazdNazwa = "WA 1234", kierowca = "3", kierowcaNazwa = "Jan Nowak";
    QByteArray statusZlecenia = "2", statusEtapu = "1";
    QByteArray aktEtap = "102", akcja = "5;Rozładunek";
    QByteArray tresc = "Jestem na miejscu";
    QByteArray zalaczniki; // the PLIK elements, none without
    QByteArray eta = "<AKT_ETAP><CZAS>135</CZAS><DYSTANS>40</DYSTANS><STATUS>1</STATUS>"
                     "</AKT_ETAP>";
    int liczba = 2;
    QByteArray etapy = "<ETAP ID=\"101\"><DATA>261229080000</DATA><NAZWA>Załadunek</NAZWA>"
                       "<ADRES>Łódź, Piotrkowska 1</ADRES><POZYCJA LAT=\"51.7\" LON=\"19.4\"/>"
                       "</ETAP><ETAP ID=\"102\"><DATA>261230140000</DATA><NAZWA>Rozładunek"
                       "</NAZWA><ADRES>Poznań, Garbary 5</ADRES></ETAP>";
    QByteArray postepData = "261229101500";
};

inline QByteArray xml(const Dok &d)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE NAZWA=\"" + d.nazwa
           + "\"><INFO DATA=\"261229\" NUMER=\"" + d.numer + "\" UID=\"12\"><POJAZD><ID>" + d.pojazd
           + "</ID><NAZWA>" + d.pojazdNazwa + "</NAZWA></POJAZD><KIEROWCA><ID>" + d.kierowca
           + "</ID><NAZWA>" + d.kierowcaNazwa + "</NAZWA></KIEROWCA><ETAPY LICZBA=\""
           + QByteArray::number(d.liczba) + "\">" + d.etapy
           + "</ETAPY><ID_OST_ETAP>102</ID_OST_ETAP></INFO><POSTEP><STATUS ZLECENIE=\""
           + d.statusZlecenia + "\" ETAP=\"" + d.statusEtapu + "\"/><DATA>" + d.postepData
           + "</DATA><AKT_ETAP ID=\"" + d.aktEtap + "\" XID=\"55\" AKCJA=\"" + d.akcja
           + "\"/><WIADOMOSC><DATA>261229101000</DATA><TRESC><![CDATA[" + d.tresc
           + "]]></TRESC></WIADOMOSC><DANE_GPS><POMIAR>12</POMIAR><DATA_GPS>261229101400"
             "</DATA_GPS><POZYCJA LAT=\"0\" LON=\"0\"/><LKM/></DANE_GPS>"
           + (d.zalaczniki.isNull() ? QByteArray()
                                    : QByteArray("<ZALACZNIKI>" + d.zalaczniki + "</ZALACZNIKI>"))
           + "</POSTEP><ETA>" + d.eta + "</ETA></ZLECENIE>";
}

// A multi-file stream of documents as the folder download hands it over.
inline QByteArray strumien(const std::vector<std::pair<QByteArray, QByteArray>> &pliki)
{
    QByteArray s;
    for (const auto &[nazwa, dane] : pliki) {
        QByteArray head(72, '\0');
        head[0] = char(nazwa.size());
        head.replace(1, nazwa.size(), nazwa);
        const auto n = quint32(dane.size());
        for (int i = 0; i < 4; ++i)
            head[68 + i] = char((n >> (8 * i)) & 0xFF);
        s += head + dane;
    }
    return s;
}

} // namespace velmo::test::podglad
