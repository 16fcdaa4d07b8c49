#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "server/StanyPojazdow.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One tracked vehicle of a live window: the vector-map tracking window, the parameter view and
// the web-map tracking window keep one per vehicle they show.
struct TRekPodgladuPojazdu
{
    static constexpr int kHistoria = 10;

    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QByteArray Nazwa; // 40; a window's placeholder when the vehicle is not in the base
    // The current state with its own copies of the blocks; its data block is there only when the
    // copy below holds a data-item block.
    TRekZdarzenieStare Stan;
    TBlokDanych Blok204{};
    // The last ten states that carried a position, newest first.
    std::array<TRekZdarzenieStare, kHistoria> Historia{};
    // Longitude DDMM and fraction, latitude DDMM and fraction of the last state with a position.
    std::array<std::int32_t, 4> PozycjaSurowa{};
    bool BezPozycji = false; // the last state carried no position
    TBlokStanow Wejscia{};   // the 16 input descriptors shown as icons
    bool WBazie = false;
    QByteArray Rejestracja; // 10
    QByteArray Marka;       // 20
    TDateTime CzasStanu = 0;  // contact time: creation, the initial fill and every new state
    TDateTime CzasStanu2 = 0; // the same, but not set by the initial fill
    QString Adres;            // 100
    std::int32_t K3EX = 0;
    std::array<std::uint8_t, 4> PolaInfo{};
    std::vector<TRekKomunikatDoWyswietlenia> Komunikaty;
    std::int32_t IKHI = 0, IKLO = 0;
    QString Obszary;   // 200
    QString Korytarze; // 100
    QString RejestracjaSerwera; // 32
    bool KST6Bit11 = false;
    std::int32_t Kierowca1 = 0, Kierowca2 = 0;
    std::array<std::int32_t, 3> BazyDystansu{}; // km
    TDateTime CzasBazDystansu = 0;
    bool Nowy = false; // from the vehicle choice until the initial fill
    std::int32_t ZnacznikX = -1, ZnacznikY = -1;
    TDateTime CzasNotatki = 0;
    QString Notatka;
    bool KomunikatyZmienione = false;
};

// The drivers of a record whose state names no drivers itself, from the drivers the server's
// working-time states place in the vehicle (up to two, by the vehicle's SN) and the state's driver
// field: with two, the one whose id is in the field comes first and the other second; with one,
// it is the first driver when it is the one in the field; otherwise both stay 0.
inline void SparujKierowcow(TRekPodgladuPojazdu &p, const std::vector<std::int32_t> &k,
                            std::int32_t wPolu)
{
    p.Kierowca1 = p.Kierowca2 = 0;
    if (k.size() >= 2) {
        if (k[0] == wPolu) {
            p.Kierowca1 = k[0];
            p.Kierowca2 = k[1];
        } else if (k[1] == wPolu) {
            p.Kierowca1 = k[1];
            p.Kierowca2 = k[0];
        }
    } else if (k.size() == 1 && k[0] == wPolu) {
        p.Kierowca1 = k[0];
    }
}

inline std::int32_t indexKey(const TRekPodgladuPojazdu &r)
{
    return r.Id;
}
