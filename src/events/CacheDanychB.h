#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "events/PomoceEV.h"
#include "server/ZrodloPojazdow.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct TRekKomunikatDoWyswietlenia;

struct TRekKierowcy;
class TOBXML_WejsciaWirtualne;

// The names of what events refer to (vehicles, categories, drivers, card names, areas, corridors,
// toll roads, components, event codes) and the vehicle settings lookups, answered from the vehicle
// source (ZrodloPojazdow.h), the shared tables and small caches of its own. A lookup never fails:
// an unknown id gives a fixed fallback text or value. Lookups come from the GUI thread and from
// worker threads (the device-command relay, the border-crossing export), so every public call
// holds the object's lock; a miss may rebuild a cache or add a placeholder driver under it.
// One instance, OCacheDanychB, is created at start.
class TOCacheDanychB : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kLicznikStartowy = 90;
    static constexpr int kProgPrzebudowy = 10;
    // how fast a spent rebuild counter rises again: one per this many milliseconds, so a vehicle
    // added on the server is found by a miss about a minute after the last rebuild
    static constexpr int kWzrostLicznikaMs = 6000;

    explicit TOCacheDanychB(QObject *parent = nullptr);
    ~TOCacheDanychB() override;

    // --- vehicles ---
    QString NazwaPojazdu(std::int32_t id);
    QString RejestracjaPojazdu(std::int32_t id);
    QString MarkaPojazdu(std::int32_t id);
    void UstawNazwePojazdu(std::int32_t id, const QString &name);
    // model, type, engine-type name, from the vehicle source directly
    std::array<QString, 3> ModelTypSilnikPojazdu(std::int32_t id);
    QString NazwaPojazduZSN(std::int32_t sn);
    QString NazwaPojazduWgRejestracji(const QString &text);
    std::int32_t SNPojazduWgRejestracji(const QString &text);
    std::int32_t IdPojazduZSN(std::int32_t sn);
    std::int32_t SNPojazdu(std::int32_t id);
    QString NazwaKategorii(std::int32_t id);
    static QString NaglowekKategorii(int kind, int slot);
    void OdswiezPojazdy();
    void OdswiezKategorie();

    // --- drivers (the shared drivers table) ---
    QString NazwaKierowcy(std::int32_t id);
    QString NazwaKierowcyWgXID(std::int32_t xid);
    // the driver whose display name equals the text; nullptr when none
    TRekKierowcy *KierowcaWgNazwyWysw(const QString &name);
    QString NazwaKierowcyPojazdu(std::int32_t vehicleId, std::int32_t driverId);
    QString TelefonKierowcy(const QString &surname);
    QString OpisKierowcy(const QString &surname, int n);
    void ListaNazwKierowcow(QStringList &list);
    // S_NZ, a space, S_NW
    static QString NazwaWyswietlana(const TRekKierowcy &r);

    // --- card names (KTCH) ---
    void DopiszNazweKTCH(std::int32_t vehicleId, std::int32_t driverId, const QString &name,
                         TDateTime time, std::int32_t number);
    void SortujKTCH();
    QString NazwaKTCH(std::int32_t vehicleId, std::int32_t driverId);
    void WyczyscKTCH();
    // Takes the card names of the server's last vehicle list (ODostepXML->NazwyKTCH).
    void PrzejmijKTCHSerwera();
    // Where a driver's card was seen: one entry per vehicle, with the date of the sighting as
    // "yyyy-mm-dd", appended to the list.
    struct TPozycjaKTCH
    {
        std::int32_t IdPojazdu = 0;
        QString Data;
    };
    void PozycjeKTCH(std::int32_t driverId, std::vector<TPozycjaKTCH> &lista);

    // --- areas (the shared areas table) ---
    QString NazwaObszaru(std::int32_t id);
    // The names of the special area ids -100100 .. -100103; empty for any other id.
    static QString NazwaObszaruSpecjalnego(std::int32_t id);
    QString NazwaObszaruWgIdSrv(std::int32_t serverId);
    bool ParametryObszaru(std::int32_t id, std::int32_t &t1, std::int32_t &t2);
    QString TekstObszaru(std::int32_t id);
    bool KategorieObszaru(std::int32_t id, std::array<QString, 3> &out);
    bool KategorieObszaruWgNazwy(const QString &name, std::array<QString, 3> &out);
    void ListaKategoriiObszarow(int slot, QStringList &list);

    // --- other names ---
    QString NazwaKorytarza(std::int32_t id);
    QString NazwaDrogiPlatnej(std::int32_t id);
    QString NazwaKomponentu(std::int32_t id);
    QString NazwaZdarzenia(std::int32_t code);
    void ListaNazwZdarzen(QStringList &list);
    void ListaOpisowAlarmow(QStringList &list);
    // The two colours of the vehicle's virtual input named so (also by an older name of it);
    // false when none. The table is loaded on first use and again after the global state's
    // virtual-input stamp changed.
    bool KoloryWejsciaWirtualnego(std::int32_t sn, const QString &eventName, std::int32_t &colour,
                                  std::int32_t &colour2);
    // Appends (without clearing the list) one communicator item per virtual input of the
    // vehicle that the input word activates: the time now, the input's event code as the item's
    // id, its name cut to 160 bytes as the text, the alarm-shown flag (bit 2), its colours, and
    // the program-wide name of its kind (40) as the group name. Same table as above.
    void AlarmyWejscWirtualnych(std::int32_t sn, std::uint32_t wejscia,
                                std::vector<TRekKomunikatDoWyswietlenia> &lista);
    bool CzynnoscWyrJazd(const QString &text);
    bool CzynnoscJazdaPrywatna(const QString &text);

    // --- vehicle settings (an unknown vehicle gives 0 or the named default) ---
    std::int32_t PojazdTP1(std::int32_t id);
    void PojazdIKHIIKLO(std::int32_t id, std::int32_t &ikhi, std::int32_t &iklo);
    std::int32_t PojazdKST6Tryb(std::int32_t id);
    bool PojazdKST6Bit11(std::int32_t id);
    bool PojazdKST11Bit22(std::int32_t id);
    std::int32_t PojazdKSY2(std::int32_t id);
    bool PojazdKSY2Bit13(std::int32_t id);
    std::int32_t PojazdKSY10Bajt1(std::int32_t id);
    std::int32_t PojazdKSY10Bajt3(std::int32_t id);
    std::int32_t PojazdKSY11(std::int32_t id);
    std::uint16_t PojazdKSY12Nisko(std::int32_t id);
    std::uint16_t PojazdKSY12Wysoko(std::int32_t id);
    bool PojazdKSY21(std::int32_t id, bool &enabled, bool &second, std::int32_t &small1,
                     std::int32_t &small2, double &factor);
    std::int32_t PojazdKSY27(std::int32_t id, std::int32_t &high);
    std::int32_t PojazdKSY30(std::int32_t id);
    std::int32_t PojazdKSY31Bajt2(std::int32_t id);
    std::int32_t PojazdKSY33(std::int32_t id);
    std::int32_t PojazdKSY34(std::int32_t id);
    void PojazdKSY7KSY32(std::int32_t id, std::int32_t &ksy7, std::int32_t &b0, std::int32_t &b1);
    std::int32_t PojazdK3EX(std::int32_t id);
    // true only for a known vehicle; 1000/1800/3800 when all three come out 0
    bool ProgiObrotow(std::int32_t id, std::int32_t &p1, std::int32_t &p2, std::int32_t &p3);
    std::array<std::uint8_t, 4> PolaInfoPojazdu(std::int32_t id);
    bool KonfiguracjaUrzadzenia(std::int32_t id, PomoceEV::TRekKonfiguracjaUrz &block);
    bool PojazdTrzyWartosci(std::int32_t id, std::int32_t &a, std::int32_t &b, std::int32_t &c);
    QString PojazdTekstDodatkowy(std::int32_t id);
    static bool DomyslneParametryPojazdu(std::int32_t id, std::int32_t &a, std::int32_t &b);

    struct TOpisWejscia
    {
        std::int32_t A = -1, B = -1;
        QString Nazwa, Nazwa2; // 20 each
        std::int32_t C = 0, D = 0;
        friend bool operator==(const TOpisWejscia &, const TOpisWejscia &) = default;
    };
    using OpisyWejsc = std::array<TOpisWejscia, 32>;
    // The 32 descriptions from the signal table; with no rows for the vehicle the server contact
    // thread is asked for them and the defaults are given this time.
    OpisyWejsc OpisyWejscPojazdu(std::int32_t id);
    static OpisyWejsc DomyslneOpisyWejsc();
    // 0..31, 255 when no input has that name
    static std::uint8_t NumerWejscia(const OpisyWejsc &descriptions, const QString &name);
    static bool WejsciaDomyslne(const OpisyWejsc &descriptions);

    std::int32_t KorektaLicznika(std::int32_t id);
    // Sets (or, with `add`, adds to) the correction and rewrites KorektyLKMD.cfg; false when the
    // vehicle is unknown or the file could not be written.
    bool UstawKorekteLicznika(std::int32_t id, std::int32_t value, bool add = false);
    void WczytajKorektyLicznika();

    // --- what the caches need from outside, replaceable for tests ---
    // corridor id -> name (the local corridors table); loaded on first use, again at most every
    // 5 minutes on a miss
    using ZrodloNazw = std::function<std::vector<std::pair<std::int32_t, QString>>()>;
    void ustawZrodloKorytarzy(ZrodloNazw source);
    // the toll-road answer lines ("DP" lines: id;name), fetched once per run
    using ZrodloDrogPlatnych = std::function<std::optional<QByteArray>()>;
    void ustawZrodloDrogPlatnych(ZrodloDrogPlatnych source);
    // asked to fetch a vehicle's signal definitions (the server contact thread's task kind 2)
    using ZlecenieSygnalow = std::function<void(std::int32_t sn)>;
    void ustawZlecenieSygnalow(ZlecenieSygnalow request);
    // What every new instance starts with: the start-up installs the server's toll-road command
    // and the polling thread's signal-definition job here (velmo::installServices).
    static void ustawDomyslneZrodla(ZrodloDrogPlatnych drogi, ZlecenieSygnalow sygnaly);
    // The corridor names every new instance starts with (the start-up installs the local
    // corridors table; without it every corridor reads "Korytarz:" and its id).
    static void ustawDomyslneZrodloKorytarzy(ZrodloNazw source);
    using Zegar = std::function<std::int64_t()>; // milliseconds, monotonic
    void ustawZegar(Zegar clock);
    // How many times the vehicle cache / the corridors were (re)built (tests).
    int liczbaPrzebudowPojazdow() const { return m_przebudowyPojazdow; }
    int liczbaWczytanKorytarzy() const { return m_wczytaniaKorytarzy; }

private:
    struct TPojazdCache
    {
        QString Nazwa, Rejestracja, Marka, Model, Typ;
        std::int32_t TypSilnika = 0;
        std::array<std::int32_t, 4> Kategorie{};
        std::int32_t SN = 0;
        std::array<std::uint8_t, 4> PolaInfo{};
    };
    struct TWpisKTCHCache
    {
        std::int32_t IdPojazdu = 0, IdKierowcy = 0;
        QString Nazwa;
        std::int32_t Numer = 0;
        TDateTime Czas = 0;
    };

    std::int64_t terazMs() const;
    int licznik(int stored, std::int64_t since) const;
    const TPojazdCache *pojazd(std::int32_t id); // with the rebuild rule
    void przebudujPojazdy();
    void przebudujKategorie();
    std::optional<velmo::TDanePojazdu> dane(std::int32_t id) const;
    QString nazwaKierowcy(std::int32_t id);
    QString nazwaKTCH(std::int32_t vehicleId, std::int32_t driverId);
    bool czynnosc(int list, const QString &text);
    bool zapiszKorekty() const;

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<std::int32_t, TPojazdCache> m_pojazdy;
    std::vector<std::int32_t> m_kolejnoscPojazdow; // ids in the source's order
    int m_licznikPojazdow = kLicznikStartowy;
    std::int64_t m_czasPojazdow = 0;
    int m_przebudowyPojazdow = 0;
    std::unordered_map<std::int32_t, QString> m_kategorie;
    int m_licznikKategorii = kLicznikStartowy;
    std::int64_t m_czasKategorii = 0;

    std::vector<TWpisKTCHCache> m_ktch;
    std::unordered_map<std::uint64_t, std::size_t> m_indeksKTCH; // first entry of a pair
    bool m_ktchPosortowane = true;

    std::unordered_map<std::int32_t, QString> m_korytarze;
    bool m_korytarzeWczytane = false;
    std::int64_t m_czasKorytarzy = 0;
    int m_wczytaniaKorytarzy = 0;
    std::unordered_map<std::int32_t, QString> m_drogiPlatne;
    bool m_drogiWczytane = false;

    std::unique_ptr<TOBXML_WejsciaWirtualne> m_weWirtualne;
    void wczytajWejsciaWirtualne(); // under m_mutex
    std::int32_t m_znacznikWeWirtualnych = 0;

    std::array<QStringList, 2> m_czynnosci;
    bool m_czynnosciWczytane = false;

    std::unordered_map<std::int32_t, std::int32_t> m_korekty; // SN -> correction
    std::vector<std::int32_t> m_kolejnoscKorekt;
    // the corrections file is there but could not be read: it is not overwritten with a part
    bool m_korektyNieczytelne = false;

    ZrodloNazw m_zrodloKorytarzy;
    ZrodloDrogPlatnych m_zrodloDrog;
    ZlecenieSygnalow m_zlecenieSygnalow;
    Zegar m_zegar;
};

extern TOCacheDanychB *OCacheDanychB;

namespace CacheDanychB {
// The fixed texts of unknown ids.
inline constexpr char kBrakWBazie[] = "Brak w bazie";
// The toll-road answer: "DP" lines of "id;name"; ids 0 or unreadable skipped.
std::unordered_map<std::int32_t, QString> CzytajDrogiPlatne(const QByteArray &answer);
} // namespace CacheDanychB
