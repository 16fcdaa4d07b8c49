#pragma once
// The orders of the last few days with the state the server keeps for them in their preview
// documents: the records read from one document, the list the window shows and how a refresh
// merges into it, the cell texts, the window's options and the time axis of an order. The window
// (planning/ui/NW_ZleceniaPodglad.h) holds the controls and calls in here.

#include "core/DateTime.h"
#include "reporting/output/GridModel.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

struct TStageInfo
{
    QString Address;
    QString Name;
    TDateTime PlannedArrival = 0;
    std::int32_t Id = 0;
};

struct TCommisionInfo
{
    TDateTime CreationDay = 0;
    QString SortKey;
    QString CommisionNo;
    QString UidText;
    std::int32_t DriverId = 0;
    QString DriverName;
    std::int32_t VehicleId = 0;
    QString VehicleName;
    TDateTime LastTime = 0;
    TDateTime GpsTime = 0;
    QString Status;
    QString StageStatus;
    std::int32_t StageCount = 0;
    std::int32_t CurrentStage = 0; // 1-based position in Stages, 0 none
    QString LastMessage;
    TDateTime LastMessageTime = 0;
    std::int32_t StageXid = 0;
    QString Action;
    QString Measurement;
    QString Files; // CR LF between the names
    std::vector<TStageInfo> Stages;
    QString Name;
    std::int32_t EtaTime = -1;
    std::int32_t EtaDistance = -1;
    std::int32_t EtaStatus = -1;
};

namespace NW_ZleceniaPodglad {

// The column ids: each selects the value its column shows.
enum Kolumna : int {
    CID_COMM_NO = 0,
    CID_COMM_DRIVER = 1,
    CID_COMM_VEHICLE = 2,
    CID_COMM_LAST_TIME = 3,
    CID_COMM_STATUS = 5,
    CID_COMM_STAGE_STATUS = 6,
    CID_COMM_CURR_STAGE = 8,
    CID_COMM_LAST_MSG = 9,
    CID_COMM_LAST_MSG_DATE = 10,
    CID_COMM_STAGE_ACTION = 12,
    CID_COMM_STAGE_NAME = 13,
    CID_COMM_STAGE_ADDRESS = 14,
    CID_COMM_STAGE_FILES = 15,
    CID_COMM_NAME = 16,
    CID_COMM_ETA_TIME = 17,
    CID_COMM_ETA_DIST = 18,
    CID_COMM_ETA_STATUS = 19,
};

inline constexpr int kRodzajOkna = 51;
inline constexpr int kLicznikPoPokazaniu = 115; // the first refresh 5 s after showing
inline constexpr int kOkresOdswiezania = 120;   // ticks of a second between two refreshes
inline constexpr int kDniWsteczDomyslnie = 3;
inline constexpr int kDniWsteczMaks = 7;
inline constexpr const char *kFolderZdalny = "ZleceniaPodglad";
// Documents above this size are not read (a preview document is a few kilobytes).
inline constexpr qsizetype kMaksRozmiarDokumentu = 4 * 1024 * 1024;

// A column of the grid: its name, caption, band (0 "Zlecenie", 1 "Etap", 2 "Wiadomość", 4 "ETA"),
// minimum and default width, in the order the columns are created.
struct TKolumna
{
    int id;
    const char *nazwa;
    QString naglowek;
    int pasmo;
    int minSzerokosc, szerokosc;
};
const std::vector<TKolumna> &Kolumny();
struct TPasmo
{
    QString nazwa;
    bool ukryte;
};
const std::vector<TPasmo> &Pasma(); // by band number 0..4

// The texts of the status values as the document holds them.
QString NazwaStatusuZlecenia(const QString &wartosc);
QString NazwaStatusuEtapu(const QString &wartosc);
QString NazwaStatusuEta(std::int32_t status);

// Names of a vehicle and of a driver by XID, asked when the document leaves them empty.
struct TNazwy
{
    std::function<QString(std::int32_t)> pojazd;
    std::function<QString(std::int32_t)> kierowcaWgXID;
};
// The program's own: the name caches.
TNazwy NazwyProgramu();

// One preview document into `info`; false with the reason when it is not a readable preview
// document (not XML, or an element it must hold is missing, or a number that does not read).
bool CzytajDokument(QByteArrayView xml, TCommisionInfo &info, const TNazwy &nazwy,
                    QString *blad = nullptr);
// The two readings behind it. The byte scanner (planning/PodgladDokumentSkaner.h) reads what the
// server writes and gives false, leaving `info` as it was, for any other document; the stream
// reader (QXmlStreamReader) reads every document and gives the reasons.
bool CzytajDokumentSkanem(QByteArrayView xml, TCommisionInfo &info, const TNazwy &nazwy);
bool CzytajDokumentStrumieniem(QByteArrayView xml, TCommisionInfo &info, const TNazwy &nazwy,
                               QString *blad = nullptr);

// The text of a cell by column id (empty for another id).
QString TekstKomorki(const TCommisionInfo &c, int id);

// The time axis of an order: from the start of its first stage's day to the end of the later of
// today and its last stage's day, one item per stage (name ": " address) 5 minutes either side of
// its planned arrival. False for an order without stages.
struct TElementOsi
{
    QString tekst;
    TDateTime od = 0, do_ = 0;
};
bool OsCzasu(const TCommisionInfo &c, TDateTime dzis, TDateTime &od, TDateTime &do_,
             std::vector<TElementOsi> &elementy);

// The settings folder "Podglad/Zlecenia" of the program folder (with a trailing '/').
QString FolderUstawien();
// "DniWstecz" of opcje.ini in the folder, 0..7, 3 when missing or unreadable.
int CzytajDniWstecz(const QString &folder);
bool ZapiszDniWstecz(const QString &folder, int dni);

// The storage of the list of orders. A refresh reserves room for every document of its stream at
// once, and a list of many orders (kPamiecDuzychStron bytes and more, some 670 orders) is then
// taken in whole pages of 2 MB that the system is asked to back with huge pages, so that filling
// it with the records read stops at one page fault rather than at one for every 4 KB (190 for a
// refresh of 2,000 documents); the room behind the list, under 2 MB, is the price. A smaller list
// is ordinary memory.
inline constexpr std::size_t kPamiecDuzychStron = 256 * 1024;
void *ZajmijPamiecZlecen(std::size_t bajty);
void ZwolnijPamiecZlecen(void *p, std::size_t bajty) noexcept;
template<class T>
struct TPamiecZlecen
{
    using value_type = T;
    TPamiecZlecen() noexcept = default;
    template<class U>
    TPamiecZlecen(const TPamiecZlecen<U> &) noexcept
    {}
    T *allocate(std::size_t n) { return static_cast<T *>(ZajmijPamiecZlecen(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { ZwolnijPamiecZlecen(p, n * sizeof(T)); }
    // A record added without a value is made by its members' initialisers (every member has
    // one), not first cleared as a whole as value-initialisation would
    template<class U, class... A>
    void construct(U *p, A &&...a)
    {
        if constexpr (sizeof...(A) == 0)
            ::new (static_cast<void *>(p)) U;
        else
            ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
    }
    template<class U>
    bool operator==(const TPamiecZlecen<U> &) const noexcept
    {
        return true;
    }
};
using TListaZlecen = std::vector<TCommisionInfo, TPamiecZlecen<TCommisionInfo>>;

// The list of the window's orders, sorted by CommisionNo in ordinal text order, and the refresh
// rules around it.
class TZleceniaPodglad
{
public:
    TZleceniaPodglad();

    // Whether a vehicle is in the user's vehicle base; the program's by default.
    std::function<bool(std::int32_t)> PojazdWBazie;
    TNazwy Nazwy;
    std::function<TDateTime()> Dzis; // today (a whole day); the program's clock by default

    // How one refresh went: orders added, orders updated, documents skipped for their vehicle
    // and documents that could not be read.
    struct TWynik
    {
        int nowe = 0, zmienione = 0, obce = 0, bledne = 0;
        QStringList bledy; // "name: reason" of each unreadable document
    };
    // LoadComplete's merge: every document of a multi-file stream read; a new order inserted in
    // order, a known one given the state fields of the new reading, orders of vehicles outside
    // the base skipped; an unreadable document is skipped and logged, the others are read. After
    // the last one, when the days back changed since the previous load, the orders created before
    // today - days back are removed.
    TWynik Wczytaj(const QByteArray &strumien);

    const TListaZlecen &Lista() const { return m_lista; }
    // The position of an order number, -1 when not listed.
    int Znajdz(const QString &commisionNo) const;

    int DniWstecz() const { return m_dniWstecz; }
    // The spin edit's change: kept, takes effect at the next refresh.
    void UstawDniWstecz(int dni);
    // The value read at creation (no change to take effect).
    void WczytajDniWstecz(int dni);
    bool ZmianaDni() const { return m_zmianaDni; }
    // The period of a refresh: today - days back .. today.
    TDateTime Od() const;
    TDateTime Do() const;

    // The refresh counter: showing sets it to 115; each tick adds one, and at 120 the refresh is
    // due (true) and the count starts again from 0.
    void Pokazanie() { m_licznik = kLicznikPoPokazaniu; }
    bool Tyk();
    int Licznik() const { return m_licznik; }

    // Set from the start of a refresh until its LoadComplete ends.
    bool Zajety = false;

private:
    TListaZlecen m_lista;
    int m_dniWstecz = kDniWsteczDomyslnie;
    bool m_zmianaDni = false;
    int m_licznik = kLicznikPoPokazaniu;
};

// The grid's rows: the list of the orders as it stands. The grid's column ids are the columns'
// places in the creation order (so that each band covers neighbouring ids); IdWartosci gives the
// id that selects a column's value.
class TModelZlecenPodgladu : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelZlecenPodgladu(const TZleceniaPodglad &dane, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    static int IdWartosci(int kolumna);
    static int Kolumna(int idWartosci); // -1 for an id no column shows
    // The grid reads the list again (after a refresh).
    void Odswiez();

private:
    const TZleceniaPodglad &m_dane;
};

} // namespace NW_ZleceniaPodglad
