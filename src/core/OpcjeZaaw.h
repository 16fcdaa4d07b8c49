#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>

// The address of a map server on the same computer, the default of the advanced options.
inline constexpr char kLokalnyAdresSerweraMap[] = "http://127.0.0.1:6082";

// The user's advanced options: one record of 836 bytes, the only record of "OpcjeZaaw.bic". The
// record is kept as its raw image and every field is read and written in place at its offset
// (32-bit integers little-endian, flags one byte, texts a length byte and their capacity in
// code page 1250), so the bytes that no field covers keep whatever the file held.
class TRekOpcjeZaaw
{
public:
    static constexpr int kRozmiar = 836;
    static constexpr std::int32_t kWersjaRekordu = 1;

    // Capacities of the texts, in bytes. The program path has room for 255 (its last 55 bytes
    // were once a gap); the outside map's own setting of it takes 200.
    static constexpr int kPojemnoscOknoMapyZew = 200;
    static constexpr int kPojemnoscPlikMapyZew = 255;
    static constexpr int kPojemnoscAdresVuzIvivor = 255;

    using Obraz = std::array<std::uint8_t, kRozmiar>;

    // A record of zero bytes; UstawDomyslne gives the defaults.
    TRekOpcjeZaaw() { m_obraz.fill(0); }

    const Obraz &obraz() const { return m_obraz; }
    QByteArray bajty() const;
    // Takes the first 836 bytes as the record; false (record unchanged) when there are fewer.
    bool ustawBajty(const QByteArray &bytes);

    // Every field except the gaps to its default.
    void UstawDomyslne();

#define VELMO_OPCJA_I32(name, offset)                                                              \
    std::int32_t name() const                                                                      \
    {                                                                                              \
        return i32(offset);                                                                        \
    }                                                                                              \
    void set##name(std::int32_t value)                                                             \
    {                                                                                              \
        setI32(offset, value);                                                                     \
    }
#define VELMO_OPCJA_FLAGA(name, offset)                                                            \
    bool name() const                                                                              \
    {                                                                                              \
        return m_obraz[offset] != 0;                                                               \
    }                                                                                              \
    void set##name(bool value)                                                                     \
    {                                                                                              \
        m_obraz[offset] = value ? 1 : 0;                                                           \
    }
#define VELMO_OPCJA_BAJT(name, offset)                                                             \
    std::uint8_t name() const                                                                      \
    {                                                                                              \
        return m_obraz[offset];                                                                    \
    }                                                                                              \
    void set##name(std::uint8_t value)                                                             \
    {                                                                                              \
        m_obraz[offset] = value;                                                                   \
    }
#define VELMO_OPCJA_TEKST(name, offset, capacity)                                                  \
    QString name() const                                                                           \
    {                                                                                              \
        return text(offset, capacity);                                                             \
    }                                                                                              \
    void set##name(const QString &value)                                                           \
    {                                                                                              \
        setText(offset, capacity, value);                                                          \
    }

    VELMO_OPCJA_I32(Wersja, 0)
    VELMO_OPCJA_FLAGA(TPlusON, 4)
    // true = addresses are NOT decoded in the tracking windows (the opposite of its check box)
    VELMO_OPCJA_FLAGA(NieDekodujAdresow, 5)
    VELMO_OPCJA_FLAGA(AutouruchPodglWew, 6)
    VELMO_OPCJA_FLAGA(AutouruchPodglZew, 7)
    VELMO_OPCJA_FLAGA(AutouruchPodglStanu, 8)
    VELMO_OPCJA_I32(WielpozMin, 12)
    VELMO_OPCJA_FLAGA(DystOnStac, 16)
    VELMO_OPCJA_FLAGA(DystVMin, 17)
    VELMO_OPCJA_I32(DystVMinWartosc, 20)
    VELMO_OPCJA_TEKST(OknoMapyZew, 24, kPojemnoscOknoMapyZew)
    VELMO_OPCJA_TEKST(PlikMapyZew, 225, kPojemnoscPlikMapyZew)
    VELMO_OPCJA_FLAGA(TrasyZew, 481)
    VELMO_OPCJA_FLAGA(GuzikiMapyZew, 482)
    VELMO_OPCJA_FLAGA(AdrMC, 483)
    // 1 map server at AdresVuzIvivor, 2 map server over the Internet, 3 web maps; 0 not chosen
    VELMO_OPCJA_BAJT(TrybMapyWektorowej, 484)
    VELMO_OPCJA_TEKST(AdresVuzIvivor, 485, kPojemnoscAdresVuzIvivor)
    VELMO_OPCJA_I32(AkcjaKM, 744)
    VELMO_OPCJA_FLAGA(ObslWeAlarm, 748)
    VELMO_OPCJA_FLAGA(EV_NiePrzeliczajOstatniejDoby, 749)
    VELMO_OPCJA_FLAGA(EkspPDF1Poz, 752)
    VELMO_OPCJA_I32(EkspPDF1IloscInfo, 756)
    VELMO_OPCJA_FLAGA(EkspPDF1DrukTyt, 760)
    VELMO_OPCJA_FLAGA(EkspPDF1Monochrom, 761)
    VELMO_OPCJA_I32(MarginesPoz, 764)
    VELMO_OPCJA_I32(MarginesPion, 768)
    VELMO_OPCJA_FLAGA(EkspPDF2Poz, 772)
    VELMO_OPCJA_I32(EkspPDF2IloscInfo, 776)
    VELMO_OPCJA_FLAGA(EkspPDF2DrukTyt, 780)
    VELMO_OPCJA_I32(WaznoscZdarz, 784)
    VELMO_OPCJA_I32(WaznoscEV, 788)
    VELMO_OPCJA_I32(WaznoscAktDzienZdarz, 792)
    VELMO_OPCJA_I32(KasujStarszeENiz, 796) // days, files of "CacheE/"; 0 = never
    VELMO_OPCJA_I32(KasujStarszeZNiz, 800) // days, files of "CacheZ/"; 0 = never
    VELMO_OPCJA_FLAGA(BrakCacheEV, 804)
    VELMO_OPCJA_I32(Mapa, 808)
    VELMO_OPCJA_BAJT(MGSat, 812) // 1 satellite, 0 standard
    VELMO_OPCJA_FLAGA(MC2, 813)
    VELMO_OPCJA_FLAGA(AutoPobierajNotatki, 814)
    VELMO_OPCJA_FLAGA(BrakMapyEuro, 815)
    VELMO_OPCJA_I32(MaxKaf, 816)
    VELMO_OPCJA_FLAGA(EM, 820)
    VELMO_OPCJA_FLAGA(FastAdr, 828)
    VELMO_OPCJA_FLAGA(BrakDniSwiat, 829)
    VELMO_OPCJA_I32(Just, 832) // 1 left, 2 centre, 3 right

#undef VELMO_OPCJA_I32
#undef VELMO_OPCJA_FLAGA
#undef VELMO_OPCJA_BAJT
#undef VELMO_OPCJA_TEKST

    // The eight positions of the "Wykorzystanie pasma mapy" track bar and the percent of each.
    static int PozycjaPasmaMapy(std::int32_t percent); // 1..8
    static std::int32_t PasmoMapyPozycji(int position);

private:
    std::int32_t i32(int offset) const;
    void setI32(int offset, std::int32_t value);
    QString text(int offset, int capacity) const;
    // The length byte and the characters (cut to the capacity); the bytes behind them stay.
    void setText(int offset, int capacity, const QString &value);

    Obraz m_obraz;
};

// The web map page module's copy of the map picture kind (MGSat), set whenever the advanced
// options are read; the map page windows read and change it.
namespace MapaGG {
inline std::atomic<std::uint8_t> SatelitaMapy{0};
} // namespace MapaGG
