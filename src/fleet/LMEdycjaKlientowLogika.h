#pragma once

#include "tables/BXML_Klienci.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TVuzIvivor;
namespace velmo {
class HttpConnection;
}

// What the window "Klienci" computes apart from its widgets: the clients table, the current
// client and the edit fields, adding, saving, deleting, the exchange with the server, the
// geocoding of a client's addresses through the map server and the points and centre of
// "Pokaż na Mapie". Questions and messages go through the user-interface service.
class TLMEdycjaKlientowLogika
{
public:
    // Pages "Adres 1".."Adres 10" show locations 0..9; location 10 is stored but never shown.
    static constexpr int kStrony = 10;
    enum PoleAdresu { Kraj, Miasto, Ulica, NrDomu, Kod, Kontakt1, Kontakt2, LiczbaPolAdresu };
    struct TPola
    {
        QString Nazwa, Telefon, Opis;
        std::array<std::array<QString, LiczbaPolAdresu>, kStrony> Adresy;
    };

    explicit TLMEdycjaKlientowLogika(const QString &folder = QString());
    ~TLMEdycjaKlientowLogika();

    std::unique_ptr<TOBXML_Klienci> Tabela;
    std::int32_t Biezacy = 0; // server id of the client in the edit fields, 0 = none
    TPola Pola;

    // A map-server client for one geocoding run; the program's over its own HTTP client and
    // the configured map server by default.
    std::function<std::unique_ptr<TVuzIvivor>()> NowyVuzIvivor;

    // The edit fields emptied (the countries too).
    void ResetujPolaFormy();
    // The record with that server id into the edit fields (emptied when there is none).
    void WstawDaneWForme(std::int32_t xid);
    // The edit fields into the record: texts cut to their capacity, stamps and coordinates
    // untouched.
    void ZczytajDaneZFormy(TRekKlient &r) const;
    void Edytujrekord(std::int32_t xid);

    // Grid row chosen: the current client's edits kept and saved, the row's client shown.
    void WybierzKlienta(std::int32_t xid);
    TRekKlient *DodajKlienta();
    bool ZapiszZmiany();
    // "Usuń Klienta" and "Usuń Wszystkich", the questions asked here.
    void UsunKlienta();
    void UsunWszystkich();
    // The exchange with the server, the questions asked and the results shown here.
    int Eksportuj();
    int Importuj();

    // Geocoding of the client's locations with a city. False when the map server failed: one
    // message was shown and the locations from the failed one on keep their coordinates.
    bool PrzeliczWspolrzedne(std::int32_t xid);
    bool DecodeAddress(TVuzIvivor &v, TRekKlient &r);

    // "Pokaż na Mapie": the current client's edits saved, its addresses geocoded, the eleven
    // points (latitude, longitude) and the middle of the located ones' bounds (0, 0 when none).
    struct TWidokMapy
    {
        std::vector<std::pair<double, double>> Punkty;
        double SrodekSzer = 0, SrodekDlug = 0;
    };
    TWidokMapy PokazNaMapie();
    static TWidokMapy WidokKlienta(const TRekKlient &r);

    // The message of a failed geocoding.
    static QString KomunikatGeokodowania(const TRekLokalizacjaKlienta &l);

private:
    bool zapisz();
    std::unique_ptr<velmo::HttpConnection> m_http;
};
