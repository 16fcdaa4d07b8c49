#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QFile>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// The local address store: reverse geocoding of a position, the name lists of the address search
// and the postal codes, read from the address package folder (config.cfg's "AdrePak", else
// CacheGeo/ beside the program). The store only reads: the package is installed from outside.
// Only the country, region and district names and the postal codes are held in memory; cells,
// fine streets, towns, streets and street relations are read by seeking to one record, so a
// package of hundreds of megabytes costs nothing at start.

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

// The address filter of an area defined by address; an empty field matches anything.
struct TRekFiltrAdresu
{
    static constexpr int kKraj = 20, kWojewodztwo = 40, kPowiat = 40, kMiasto = 60, kUlica = 60;
    QString Kraj;
    QString Wojewodztwo;
    QString Powiat;
    QString Miasto;
    QString Ulica;
};

namespace CacheGeo {
// "00-950" -> "00 950", "SW1A 1AA" -> "SW 1A1AA": blanks and hyphens out, one blank between the
// leading letters (or the first two digits) and the rest.
QString FormatujKodPocztowy(const QString &kod);
// Coarse and fine cells of a position and their south-west corners.
bool KomorkaZgrubna(double dlugosc, double szerokosc, int &x, int &y);
void KomorkaDokladna(double dlugosc, double szerokosc, int &x6, int &y3);
void RogKomorki(int x, int y, double &dlugosc, double &szerokosc);
void RogKomorkiDokladnej(int x6, int y3, double &dlugosc, double &szerokosc);

// The texts of an address made of its parts, for every reader of addresses and the reports: a
// part that is not known leaves no separator behind, so that a position without a street, or
// abroad without a region, reads as what is known of it.
// The parts that are not empty, joined by ", ".
QString PolaczCzesci(std::initializer_list<QString> czesci);
// The full address line: "PL " and the parts at home, the country, ": " and the parts abroad;
// the country alone when no part is known, empty when nothing is.
QString PelnaLinia(bool polska, const QString &kraj, std::initializer_list<QString> czesci);
// The address as the reports and the last-report lists show it: abroad the country before the
// full line (once: a line that begins with it keeps it), in Poland the region after it in
// brackets.
QString TekstZKrajem(const QString &kraj, const QString &region, const QString &pelny);

// A package file kept open for reading at any place: mapped read-only, so a lookup touches
// only the pages it reads and costs no system call; read by seeking when the system gives no
// mapping.
class PlikPaczki
{
public:
    explicit PlikPaczki(const QString &nazwa);
    bool otwarty() const { return m_plik.isOpen(); }
    qint64 rozmiar() const { return m_rozmiar; }
    // n bytes from poz; false when they do not all lie inside the file
    bool czytaj(qint64 poz, char *buf, qint64 n) const;
    // the whole file's bytes when it is mapped, else nullptr
    const char *dane() const { return reinterpret_cast<const char *>(m_mapa); }

private:
    mutable QFile m_plik;
    const uchar *m_mapa = nullptr;
    qint64 m_rozmiar = 0;
};
} // namespace CacheGeo

// Point data of one country of the package (GK<n>/): points on the coarse grid naming a region,
// district, town and street each.
struct TCacheMalyGG
{
    struct Punkt
    {
        std::int32_t X = 0, Y = 0;
        std::uint16_t Kraj = 0, Wojewodztwo = 0, Powiat = 0;
        std::int32_t Miasto = 0, Ulica = 0;
    };
    int Kod = 0;
    QString Nazwa;
    std::vector<QString> Wojewodztwa, Powiaty, Miasta, Ulice;
    std::vector<Punkt> Punkty; // sorted by column, then row
    bool Zaladowany = false;
};

// One store instance; each thread that looks addresses up keeps its own (the store has no lock
// and loads its relation lists and point data on first use).
class TOCacheGeo
{
public:
    // The package folder of the program's settings.
    TOCacheGeo();
    // A package in the given folder (a path prefix: it ends with a separator or one is added).
    explicit TOCacheGeo(const QString &folder);
    ~TOCacheGeo();
    TOCacheGeo(const TOCacheGeo &) = delete;
    TOCacheGeo &operator=(const TOCacheGeo &) = delete;

    // The address of the position (degrees); every field empty while the store is off, outside
    // the grid or when the cell cannot be read.
    TRekAdresPozycji AdresZWspolrzednych(double dlugosc, double szerokosc) const;
    // The plain address of the position's cell: names of the cell, a town beyond the towns
    // marked ">>town[m]", no point data, fine street or postal code.
    TRekAdresPozycji AdresKomorki(double dlugosc, double szerokosc) const;
    // The coarse cell; false (outputs untouched) outside 0.1..300 degrees.
    bool KomorkaPozycji(double dlugosc, double szerokosc, int &x, int &y) const;
    // The corner of a postal code's cell; both 0 for an unknown country or code.
    void PozycjaKoduPocztowego(const QString &kraj, const QString &kod, double &dlugosc,
                               double &szerokosc) const;
    bool AdresPasujeDoFiltrow(const std::vector<TRekFiltrAdresu> &filtry, double dlugosc,
                              double szerokosc) const;
    // Level 0 countries, 1 regions, 2 districts, 3 towns of a country; 4 districts, 5 towns of a
    // region; 6 towns of a district; 7 streets (always empty). The list is emptied first.
    void ListaNazwPodrzednych(const QString &rodzic, int poziom, QStringList &lista) const;
    // Appends the sorted, de-duplicated streets of every town of that name.
    void ListaUlicMiasta(const QString &miasto, bool wariant, QStringList &lista) const;
    void ListaKodowPocztowych(const QString &kraj, QStringList &lista) const;
    static bool CzyPolska(const QString &kraj);

    QString NazwaKraju(int kodKomorki) const;
    QString NazwaWojewodztwa(int numer) const;
    QString NazwaPowiatu(int numer) const;
    QString NazwaMiasta(int numer) const;
    QString NazwaUlicy(int numer) const;
    int NumerKraju(const QString &nazwa) const;
    int NumerWojewodztwa(const QString &nazwa) const;
    int NumerPowiatu(const QString &nazwa) const;
    std::vector<int> NumeryMiast(const QString &nazwa, int ile = 32) const;

    bool Wlaczony() const { return m_wlaczony; }
    // Whether the package was found at creation and has not been deleted since; the main window
    // offers the package while it is not.
    bool Zaladowany() const { return m_wlaczony; }
    // The package folder was deleted: addresses, postal codes and name levels 1..7 come back
    // empty until the program starts again.
    void KasujZaladowany();
    const QString &Folder() const { return m_folder; }

private:
    struct Nazwa
    {
        int Numer = 0;
        QString Tekst;
        QByteArray Bajty; // cp1250, the order of the index
    };
    struct ListaNazw
    {
        std::vector<Nazwa> Nazwy;     // file order
        std::vector<int> Indeks;      // positions sorted by the bytes of the name
        bool czytaj(const QString &plik);
        QString nazwa(int numer) const;
        int numer(const QString &tekst) const;
    };
    struct Kod
    {
        std::uint16_t Kraj = 0;
        QByteArray Tekst;
        std::int32_t X = 0, Y = 0;
    };
    struct Komorka
    {
        std::uint16_t Kraj = 0, Wojewodztwo = 0, Powiat = 0;
        std::int32_t Miasto = -1, Ulica = -1;
    };
    using Relacje = std::vector<std::pair<std::int32_t, std::int32_t>>;

    void utworz();
    // false when the cell could not be read (a missing file is a cell of not-read values)
    bool czytajKomorke(int x, int y, Komorka &k) const;
    int ulicaDokladna(double dlugosc, double szerokosc) const;
    bool adresZPunktow(int kraj, int x, int y, TRekAdresPozycji &adres) const;
    const TCacheMalyGG *punktyKraju(int kraj) const;
    const Relacje &relacje(int poziom) const;
    // nullptr when the file cannot be opened
    const CacheGeo::PlikPaczki *plik(const QString &nazwa) const;
    const CacheGeo::PlikPaczki *plikKomorek(int x, int y) const;
    // a name file found once and kept (looked for again while it is missing)
    const CacheGeo::PlikPaczki *plikNazw(const CacheGeo::PlikPaczki *&kept, const char *nazwa) const;
    template<typename F>
    QString zPamieci(std::unordered_map<int, QString> &pamiec, int numer, F czytaj) const;

    QString m_folder;
    bool m_wlaczony = false;
    ListaNazw m_kraje, m_wojewodztwa, m_powiaty;
    std::vector<Kod> m_kody;
    std::vector<int> m_indeksKodow;
    mutable std::array<Relacje, 7> m_relacje;
    std::array<bool, 101> m_jestGK{};
    mutable std::array<std::unique_ptr<TCacheMalyGG>, 101> m_gk;
    mutable std::map<QString, std::unique_ptr<CacheGeo::PlikPaczki>> m_pliki;
    // the cell file asked last (positions of one report lie mostly in one file)
    mutable std::pair<int, int> m_ostatnieKomorki{-1, -1};
    mutable const CacheGeo::PlikPaczki *m_plikKomorek = nullptr;
    mutable const CacheGeo::PlikPaczki *m_plikMiast = nullptr, *m_plikUlic = nullptr,
                                       *m_plikUlicDokladnych = nullptr;
    mutable std::unordered_map<int, QString> m_nazwyMiast, m_nazwyUlic;
    // a street number's name and postal code as an address gives them
    struct UlicaAdresu
    {
        QString ulica, kod;
    };
    mutable std::unordered_map<int, UlicaAdresu> m_uliceAdresu;
    mutable std::unordered_map<int, bool> m_krajPolska;
    const UlicaAdresu &ulicaAdresu(int numer) const;
    bool krajPolska(int kraj, const QString &nazwa) const;
    // The full line: "PL " or "<country>: " before the rest, cut to its field.
    QString pelnaLinia(int kraj, const QString &nazwaKraju,
                       std::initializer_list<QString> czesci) const;
};

// The store of the GUI thread: the one whose loaded flag the address-package offer asks and
// "Usuń adrepak" clears.
TOCacheGeo &cacheGeoGlowny();
