#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The records of the vehicle list: what the server says of every vehicle the login may see, the
// display groups of terminal messages, the provider's messages and the tachograph-card names.

// The names of inputs 2 to 12 of a device (AL2..AL12) within its device-configuration block; the
// whole block (32 names and a number) arrives with the event data.
struct TNazwyWejscUrz
{
    static constexpr int kPierwsze = 2;
    static constexpr int kOstatnie = 12;
    static constexpr int kDlugosc = 40;

    std::array<QByteArray, kOstatnie - kPierwsze + 1> Nazwy; // cp1250

    // The default names: the language word for an input, a blank and the input's number.
    void Domyslne();
    QByteArray Nazwa(int input) const; // 2..12; empty outside
};

// One vehicle of the full list (a POJAZD block). Texts are cp1250 cut to their capacities.
struct TRekPojazdSerwera
{
    QByteArray Nazwa;             // NAZWA, 40
    std::int32_t SN = -1;         // serial number of the device
    std::int32_t ID = -1;         // vehicle id
    QByteArray Kod = "0000";      // KOD: cut to 4, padded left with "0"
    QByteArray Marka, Model, Typ; // 40 each
    std::int32_t TypSilnika = 0;
    QByteArray Kolor, Rejestracja;       // 40 each
    std::array<QByteArray, 4> Kategorie; // KAT1..KAT4, 40 each
    std::int32_t KST6 = 0, KST11 = 0, KSY2 = 0, KSY10 = 0, KSY11 = 0, KSY12 = 0, KSY21 = 0;
    std::int32_t TTR = 0;
    std::int32_t TP1 = 11;
    std::int32_t OBRSZ = 0;
    TNazwyWejscUrz Konfiguracja;
    std::int32_t RQ1M = 0, K3EX = 0;
    std::int32_t IKHI = 0, IKLO = 0; // icon numbers
    std::int32_t Widziany = 0;       // seen mark of the quick check
    std::int32_t KSY26 = 0, KSY27 = 0, KSY30 = 0, KSY31 = 0, KSY32 = 0, KSY33 = 0, KSY34 = 0;
    std::int32_t KSY38 = 0, KSY7 = 0, KKM = 0, BIT1 = 0;
};

// A label of a display group (AKC).
struct TRekEtykietaKart
{
    std::int32_t ID = 0;
    std::uint8_t TP = 0;
    QByteArray OP; // 32
    QByteArray XM; // 16
};

// A colour rule of a display group (ALI).
struct TRekRegulaKart
{
    std::int32_t KEID = 0;      // the group's
    QByteArray SK;              // text fragment, 20
    std::int32_t KT = 16777215; // background colour
    std::int32_t KN = 0;        // text colour
    std::int32_t AB = 0;
};

// A display group of terminal messages (a KTM block).
struct TRekGrupaKart
{
    std::int32_t KEID = 0, KMID = 0;
    QByteArray KEN; // name, 40
    std::int32_t KEW = 0;
    std::vector<TRekEtykietaKart> Etykiety; // sorted by ID, equal IDs in answer order
    std::vector<TRekRegulaKart> Reguly;     // in answer order
};

// A provider's message for the user (an MNT line).
struct TRekMonitXML
{
    bool Pogrubiony = false;
    bool Jednorazowy = false; // show only once
    std::int32_t KolorTekstu = 0;
    std::int32_t RozmiarCzcionki = 8;
    std::int32_t OkresMinut = 0; // repeat period
    QString Tekst;
    TDateTime OstatniePokazanie = 0;
};

// A tachograph-card driver of a vehicle (a KTCH line).
struct TWpisKTCH
{
    std::int32_t IdPojazdu = 0;
    std::int32_t IdKierowcy = 0;
    QString Nazwa;
    TDateTime Data = 0;
    std::int32_t Numer = 0;
};

namespace ListaPojazdow {

// The lines of one POJAZD block into a descriptor; its KTCH lines are appended to `ktch`.
TRekPojazdSerwera CzytajPojazd(const QList<QByteArray> &block, std::vector<TWpisKTCH> &ktch);
// One KTM block; nullopt when KEID, KMID or KEW is 0.
std::optional<TRekGrupaKart> CzytajGrupe(const QList<QByteArray> &block);
// The value of an MNT line; nullopt with fewer than five ";".
std::optional<TRekMonitXML> CzytajKomunikat(QByteArrayView value);
// The value of a KTCH line for the vehicle; nullopt when it is not usable.
std::optional<TWpisKTCH> CzytajKTCH(QByteArrayView value, std::int32_t vehicleId);

} // namespace ListaPojazdow
