#pragma once

#include <QString>

// The local address store: reverse geocoding of a position from the address files under
// CacheGeo/. The files are not installed with this program yet, so the store is off and every
// lookup gives an empty address; callers keep what they show until an address comes.

// The address of a position, as every address source fills it. Capacities are in bytes of the
// store's Windows-1250 text.
struct TRekAdresPozycji
{
    static constexpr int kKraj = 64, kWojewodztwo = 64, kPowiat = 64, kMiasto = 64;
    static constexpr int kKodPocztowy = 16, kUlica = 64, kNumerDomu = 10, kPelnyAdres = 250;

    QString Kraj;
    QString Wojewodztwo;
    QString Powiat;
    QString Miasto;
    QString KodPocztowy;
    QString Ulica;
    QString NumerDomu; // forward geocoding only; reverse lookups leave it empty
    QString PelnyAdres;

    bool pusty() const
    {
        return Kraj.isEmpty() && Wojewodztwo.isEmpty() && Powiat.isEmpty() && Miasto.isEmpty()
               && KodPocztowy.isEmpty() && Ulica.isEmpty() && NumerDomu.isEmpty()
               && PelnyAdres.isEmpty();
    }
    friend bool operator==(const TRekAdresPozycji &, const TRekAdresPozycji &) = default;
};

// One store instance; each thread that looks addresses up keeps its own (the store has no lock).
class TOCacheGeo
{
public:
    TOCacheGeo() = default;

    // The address of the position (degrees); every field empty while the store is off.
    TRekAdresPozycji AdresZWspolrzednych(double dlugosc, double szerokosc) const;

    // Off until address files are installed.
    bool Wlaczony() const { return false; }
    // Whether the country, district and province files were read; clearing it after CacheGeo/
    // was emptied makes the next use read them again.
    bool Zaladowany() const { return m_zaladowany; }
    void KasujZaladowany() { m_zaladowany = false; }

private:
    bool m_zaladowany = false;
};

// The store of the GUI thread: the one whose loaded flag the address-package offer asks and
// "Usuń adrepak" clears.
TOCacheGeo &cacheGeoGlowny();
