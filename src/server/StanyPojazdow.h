#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TOBXML_WejsciaWirtualne;
class TOWarstwaBaz;

// A message of a terminal for its vehicle (an RQP block of the current events).
struct TRekKomunikatTerminala
{
    std::int32_t IDP = 0; // the vehicle id
    TDateTime CZ = 0;
    std::int32_t ID = 0; // the message id (the display group it belongs to)
    QByteArray TR;       // the text, cp1250, at most 160 bytes
    std::int32_t WK = 4;
    bool operator==(const TRekKomunikatTerminala &) const = default;
};

// A terminal message prepared for display: the name and colours of its display group.
struct TRekKomunikatDoWyswietlenia
{
    TRekKomunikatTerminala Komunikat;
    QByteArray Nazwa; // the display group's name, 40
    std::int32_t Kolor = 0;
    std::int32_t KolorTekstu = 0;
    std::int32_t AB = 0;
};

// One entry of the device-state table of a current state (16 entries of 36 bytes): I at 0, S at 4,
// B at 8, the name as a length byte at 12 and 20 characters, M at 33, P at 34.
namespace StanUrzadzenia {
inline constexpr int kLiczbaWpisow = 16;
inline constexpr std::size_t kRozmiarWpisu = 36;
inline constexpr int kDlugoscNazwy = 20;
struct TWpis
{
    std::int32_t I = 0, S = 0, B = 0;
    QByteArray Nazwa;
    bool M = false;
    std::uint8_t P = 0;
    bool operator==(const TWpis &) const = default;
};
TWpis Czytaj(const TBlokStanow &blok, int i);
void Zapisz(TBlokStanow &blok, int i, const TWpis &wpis);
std::int32_t PierwszePole(const TBlokStanow &blok, int i);
void UstawPierwszePole(TBlokStanow &blok, int i, std::int32_t value);
} // namespace StanUrzadzenia

// The points of the two tails of a vehicle (40 bytes, the light event layout: vehicle id at 0,
// time at 8, the position words at 16..22, speed 24, inputs 26, flags 28, LL 32).
namespace PomoceEV {
// The position point of a state; bit 7 of the flags marks a point of the live polling.
TRekZdarzenieLite PunktPozycjiZeZdarzenia(const TRekZdarzenieStare &stan);
TRekZdarzenieLite PunktDanychZeZdarzenia(const TRekZdarzenieStare &stan);
} // namespace PomoceEV

// The current state of one vehicle.
struct TStanPojazdu
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    TRekZdarzenieStare Stan; // with its device-state table and P7 block when present
    TBlokDanych BlokP7{};    // the P7 block of the last update (byte 0: 7 when it was read)
    std::vector<TRekKomunikatTerminala> Komunikaty; // one per message id
    bool Zmieniony = false;
    std::vector<TRekZdarzenieLite> OgonPozycji;
    std::vector<TRekZdarzenieLite> OgonDanych;
};

// The course from the second-to-last to the last point of a tail, in whole degrees (0 north, 90
// east); -1 when the two lie closer than a thousandth of a degree on both axes.
int KursMiedzyPunktami(const TRekZdarzenieLite &poprzedni, const TRekZdarzenieLite &ostatni);
// Removes short excursions from a position tail: after a jump above 10 km, the points up to the
// first of the next eleven that lies within 10 km of the point before the jump.
void PrzerzedzOgon(std::vector<TRekZdarzenieLite> &ogon);

// The current states of all vehicles of the base, fed by the live polling on the GUI thread.
// Entries are found by vehicle id in constant time.
class TStanyPojazdow
{
public:
    TStanyPojazdow();
    ~TStanyPojazdow();
    TStanyPojazdow(const TStanyPojazdow &) = delete;
    TStanyPojazdow &operator=(const TStanyPojazdow &) = delete;

    // One entry per vehicle of the base, in base order (after every login).
    void ZbudujStany(const TOWarstwaBaz &baza);
    // The same from plain (id, SN) pairs (tests, benchmarks).
    void ZbudujStany(const std::vector<std::pair<std::int32_t, std::int32_t>> &pojazdy);

    TStanPojazdu *StanPojazdu(std::int32_t id);
    const TStanPojazdu *StanPojazdu(std::int32_t id) const;
    const std::vector<std::unique_ptr<TStanPojazdu>> &Stany() const { return m_stany; }
    int Liczba() const { return static_cast<int>(m_stany.size()); }

    // Copies of every current state (vehicle id at 16 and SN at 20 from the entry), appended.
    void KopiaStanowPojazdow(std::vector<TRekZdarzenieStare> &lista) const;

    // An update of the live polling: the state (the device-state table and P7 block attached when
    // it has them) and the P7 block of the answer.
    void PrzyjmijStan(const TRekZdarzenieStare &stan, const TBlokDanych &p7);
    void PrzyjmijKomunikat(const TRekKomunikatTerminala &komunikat);
    // The ids of the entries changed since the last call, in base order; their marks cleared.
    QList<std::int32_t> ZbierzZmiany();

    // Tails: how many hours of a tail are kept (config.cfg's DlugoscOgona), and the bound of
    // points a tail keeps whatever the times say.
    int DlugoscOgonaGodzin = 24;
    static constexpr std::size_t kMaksPunktowOgona = 20000;

    // The virtual-input table the updates add state entries from; loaded on first use and
    // reloaded when the global change marker moves (tests install their own).
    void UstawWejsciaWirtualne(std::shared_ptr<TOBXML_WejsciaWirtualne> tabela);

    // The clock of the tails (the current time).
    std::function<TDateTime()> Teraz;

private:
    void dodajWejsciaWirtualne(TStanPojazdu &e);
    void dodajDoOgona(TStanPojazdu &e, const TRekZdarzenieStare &stan, bool &nowyPunkt);

    std::vector<std::unique_ptr<TStanPojazdu>> m_stany;
    std::unordered_map<std::int32_t, TStanPojazdu *> m_wgId;
    std::shared_ptr<TOBXML_WejsciaWirtualne> m_wejscia;
    bool m_wejsciaWlasne = false;
    std::int32_t m_znacznikWejsc = 0;
};
