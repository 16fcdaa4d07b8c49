#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the event data read of the vehicles: the fields of the vehicle base record that the name
// caches and the vehicle settings lookups answer from. The vehicle base implements ZrodloPojazdow
// and installs itself with ustawZrodloPojazdow once it has loaded after the login (and again, or
// calls TOCacheDanychB::OdswiezPojazdy, whenever its content changes). Until one is installed the
// vehicle descriptors of the server's vehicle list (ODostepXML->OpisyPojazdow) stand in: they lack
// the category names, the event definitions, ZP1..ZP4, AL2..AL12 and the extra data.
namespace velmo {

struct TDanePojazdu
{
    std::int32_t Id = 0; // vehicle id
    std::int32_t SN = 0; // device serial number
    QString Nazwa, Rejestracja, Marka, Model, Typ;
    std::int32_t TypSilnika = 0;               // 1..3, index into PomoceVL::TypySilnika
    std::array<std::int32_t, 4> Kategorie{};   // KAT1..KAT4 (category ids)
    std::array<QString, 11> Alarmy;            // AL2..AL12
    std::array<std::uint8_t, 4> PolaInfo{};    // ZP1..ZP4
    // the setting words; TP1 is 11 when the descriptor gives none
    std::int32_t TP1 = 11, KST6 = 0, KST11 = 0, KSY2 = 0, KSY7 = 0, KSY10 = 0, KSY11 = 0,
                 KSY12 = 0, KSY21 = 0, KSY27 = 0, KSY30 = 0, KSY31 = 0, KSY32 = 0, KSY33 = 0,
                 KSY34 = 0, KSY38 = 0, K3EX = 0, OBRSZ = 0, IKHI = 0, IKLO = 0;
    // the 1316-byte device-configuration block; empty when the base has none
    QByteArray KonfiguracjaUrz;
    // the three numbers and the text the base keeps after the configuration block
    std::array<std::int32_t, 3> TrzyWartosci{};
    QString TekstDodatkowy;
};

struct TKategoriaPojazdu
{
    std::int32_t Id = 0;
    QString Nazwa;
    std::int32_t Kolor = 0;
};

struct TDefinicjaZdarzenia
{
    std::int32_t Kod = 0;
    QString Nazwa;
};

// Every call may come from any thread; an implementation answers from a consistent state (a copy
// or under its own lock).
class ZrodloPojazdow
{
public:
    virtual ~ZrodloPojazdow() = default;
    // Every vehicle, in the order of the server's vehicle list.
    virtual std::vector<TDanePojazdu> Pojazdy() const = 0;
    virtual std::optional<TDanePojazdu> PojazdWgId(std::int32_t id) const = 0;
    virtual std::optional<TDanePojazdu> PojazdWgSN(std::int32_t sn) const = 0;
    // TOWarstwaBaz.ListaKategorii: the categories of group 1..4, all groups for 0.
    virtual std::vector<TKategoriaPojazdu> Kategorie(int grupa) const = 0;
    // The server's event definitions loaded after the login.
    virtual std::vector<TDefinicjaZdarzenia> DefinicjeZdarzen() const = 0;
    // TOWarstwaBaz.OdswiezLicznikiPojazdow's companion: refreshes the extra data (the three
    // numbers) when they were never loaded or are older than `maxAgeMinutes`.
    virtual void OdswiezDaneDodatkowe(int maxAgeMinutes) { (void)maxAgeMinutes; }
};

// Installs the vehicle source (nullptr goes back to the server's vehicle descriptors).
void ustawZrodloPojazdow(std::shared_ptr<ZrodloPojazdow> source);
// The installed source, else the stand-in over the server's descriptors. Never null.
std::shared_ptr<ZrodloPojazdow> zrodloPojazdow();

// A source over a fixed list (tests, and the stand-in's implementation).
class ListaPojazdowZrodlo : public ZrodloPojazdow
{
public:
    ListaPojazdowZrodlo() = default;
    explicit ListaPojazdowZrodlo(std::vector<TDanePojazdu> vehicles,
                                 std::vector<TKategoriaPojazdu> categories = {},
                                 std::vector<TDefinicjaZdarzenia> definitions = {});

    std::vector<TDanePojazdu> Pojazdy() const override { return m_pojazdy; }
    std::optional<TDanePojazdu> PojazdWgId(std::int32_t id) const override;
    std::optional<TDanePojazdu> PojazdWgSN(std::int32_t sn) const override;
    std::vector<TKategoriaPojazdu> Kategorie(int) const override { return m_kategorie; }
    std::vector<TDefinicjaZdarzenia> DefinicjeZdarzen() const override { return m_definicje; }

    std::vector<TDanePojazdu> m_pojazdy;
    std::vector<TKategoriaPojazdu> m_kategorie;
    std::vector<TDefinicjaZdarzenia> m_definicje;
};

} // namespace velmo
