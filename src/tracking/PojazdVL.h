#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "server/StanyPojazdow.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The headless part of the one-vehicle state window: the state it holds, the texts its refresh
// shows and its commands. The window gives it the services of the program (the relay, the vehicle
// base, the server commands, the questions).
namespace velmo::sledzenie::pvl {

// The seconds since the last contact as whole minutes ":" two-digit seconds; a span above two days
// or a negative one counts as a day, and a day is the most shown ("1440:00").
QString OstatniKontakt(TDateTime teraz, TDateTime kontakt);
// The GSM network by operator code: 26001..26003 "PL", another non-zero code "ZG", 0 nothing.
QString Siec(std::int32_t kodOperatora);
// The age of a communicator item: ">24h" from 1440 minutes, below 600 minutes the short
// day-hour-minute form ("5m", "2h:5m"), else whole hours + "h".
QString WiekElementu(std::int64_t minut);
// A coordinate as DDMM "." and four digits of 1/10000 minute, "-" in front when negative.
QString Wspolrzedna(std::int16_t ddmm, std::int16_t ulamek);
// The "Pomiary" rows of a data-item area: the catalogue name of each item and its value text, the
// walk ending at the used length or at an id the catalogue gives no size for.
std::vector<std::pair<QString, QString>> Pomiary(std::span<const std::uint8_t> obszar, std::int32_t sn);

} // namespace velmo::sledzenie::pvl

class TPojazdVLLogika
{
public:
    struct TDaneBazy
    {
        std::int32_t SN = 0;
        QString Nazwa, Rejestracja, Kolor, Marka;
    };
    struct TUslugi
    {
        std::function<TDateTime()> teraz;
        std::function<std::optional<TDaneBazy>(std::int32_t id)> pojazdBazy;
        // a copy of the relay's current entry, none when the vehicle has none
        std::function<std::optional<TStanPojazdu>(std::int32_t id)> stanPojazdu;
        std::function<void(std::int32_t id)> wlaczOdpytywanie;
        std::function<void(const TStanPojazdu &, std::vector<TRekKomunikatDoWyswietlenia> &)>
            komunikaty;
        std::function<void(std::int32_t sn, std::uint32_t wejscia,
                           std::vector<TRekKomunikatDoWyswietlenia> &)>
            wejsciaWirtualne;
        std::function<std::int32_t()> przerwaSMS; // minutes; 0 off
        std::function<QString(std::int32_t id, std::int32_t kierowca)> kierowca;
        std::function<QString(const TRekZdarzenieStare &)> obszar;
        std::function<std::pair<QString, QString>(const TBlokDanych &)> naczepaKomponent;
        std::function<std::int32_t(std::int32_t id)> korektaLicznika;
        std::function<void(std::int32_t id, std::int32_t korekta)> ustawKorekteLicznika;
        std::function<void(const QString &plik)> dzwiek;
        std::function<void(const QString &tekst, const QString &tytul)> komunikat;
        // the text-entry dialog: the typed text on OK
        std::function<std::optional<QString>(const QString &pytanie, int maks, bool maskowany)>
            podajTekst;
        std::function<void(std::int32_t id)> wyslijSMSZgloszenia;
        std::function<void(std::int32_t id)> wyslijWielePozycji;
        // server commands: their status (255 when the transfer failed)
        std::function<int(std::int32_t sn)> wybudzenie;
        std::function<int(std::int32_t sn, std::int64_t wartosc)> korektaLKM;
        std::function<int(std::int32_t sn, bool wlacz)> naczepa;
        // the service confirmation code of the trailer switch; empty while it is not set
        std::function<QString()> kodSerwisowy;
        std::function<QString(const QString &klucz)> tekst; // the window's language texts
    };

    explicit TPojazdVLLogika(TUslugi uslugi = {});

    // --- state -----------------------------------------------------------------------------
    std::int32_t IdPojazdu = -1;
    std::int32_t SNPojazdu = 0;
    TDaneBazy Baza;
    TRekZdarzenieStare Stan;
    TBlokDanych BlokDanych{};
    bool MaBlokDanych = false; // the data-item block's first word is 7
    std::vector<TRekKomunikatDoWyswietlenia> ElementyKomunikatora;
    TDateTime CzasKontaktu = 0;
    std::int32_t KorektaLicznika = 0;
    bool Pokazane = false;
    bool NoweDane = false;
    bool FazaMigania = false;

    void ZaladujPojazd(std::int32_t id);
    void UstawPojazd(std::int32_t id) { ZaladujPojazd(id); }
    // A new state on the polling thread: taken only once shown and for this vehicle.
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &wpis);

    // What one refresh shows; the state texts only when a new state arrived.
    struct TWidok
    {
        QString OstatniKontakt;
        bool Nowe = false;
        QString Status;
        int KolorStatusu = 0; // 0 black, 1 green, 2 blue
        QString Kierowca, Obszar, Naczepa, Komponent;
        QString Szerokosc, Dlugosc;
        std::int32_t Licznik = 0, LicznikDzienny = 0;
        QString Siec, Operator;
        QString Data, Czas;
        bool GpsOk = false;
        QString GpsTekst; // the language texts "GpsOk" / "GpsBad"
        std::vector<std::pair<QString, QString>> Pomiary;
    };
    TWidok Odswiez();
    TDateTime Teraz() const { return m_uslugi.teraz(); }

    // --- commands --------------------------------------------------------------------------
    void PozycjaSMS();
    void Pozycje();
    void Aktywuj();
    void KorektaLicznikaKm();
    void KasujLicznikDzienny(std::int32_t pokazany);
    // "Naczepa ON" / "Naczepa OFF": sent only when the typed code equals the configured one.
    void Naczepa(bool wlacz);

private:
    void wezStan(const TStanPojazdu &wpis);
    QString tekst(const char *klucz) const;
    TUslugi m_uslugi;
    mutable std::mutex m_blokada;
    bool m_alarm = false; // the last state had a communicator item with the alarm flag
    std::vector<std::pair<QString, QString>> m_pomiary;
    QString m_status;
    int m_kolorStatusu = 0;
};
