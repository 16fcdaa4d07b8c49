#pragma once

#include "core/DateTime.h"
#include "orders/GeometriaTrasy.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TOXMLDataBin;
class TOXMLParser;
class TXMLElement;

namespace velmo {
class TPlikIni;
}

// The order ("zlecenie") and its stages: numbering, the ini text in which an order is stored,
// the route points file, the drafts list and the stage grid's model. The documents built from an
// order (preview, stages document, navigation files) are declared here too.

// The remote file store as the order model uses it. The real one is TOXMLDataBin's; tests put a
// store of their own in its place.
class TMagazynZlecen
{
public:
    virtual ~TMagazynZlecen() = default;
    // 0 when stored; `zapisana` gets the name under which the store keeps the file.
    virtual int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
                       QByteArray &zapisana)
            = 0;
    // 0 when the file came.
    virtual int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) = 0;
    // 0 when renamed. A store that cannot rename answers a failure.
    virtual int ZmienNazwe(const QByteArray &folder, const QByteArray &stara,
                           const QByteArray &nowa)
    {
        (void)folder, (void)stara, (void)nowa;
        return -1;
    }
};

// The store of TOXMLDataBin (SynchroWyslijPlik, SynchroPobierzPlik).
class TMagazynXMLDataBin : public TMagazynZlecen
{
public:
    explicit TMagazynXMLDataBin(TOXMLDataBin &bin)
        : m_bin(bin)
    {}
    int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
               QByteArray &zapisana) override;
    int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) override;
    int ZmienNazwe(const QByteArray &folder, const QByteArray &stara,
                   const QByteArray &nowa) override;

private:
    TOXMLDataBin &m_bin;
};

// What the user is shown when an order's file could not be stored.
inline const QString kBladZapisuZlecenia = QStringLiteral("Błąd zapisu zlecenia");

struct TVehicleTemplate
{
    QString NAME;
    QString FILE;
    QString PROFILE;
    QString NAV;
    std::int32_t TOTAL_WEIGHT = 0;
    std::int32_t HEIGHT = 0, LENGTH = 0, WIDTH = 0;
};

struct TLineInAlarm
{
    bool Trailer = false;
    std::int32_t Id = 0;
    std::int32_t Lines = 0;
    QString Name;
};

struct TTempAlarm
{
    QString Name;
    std::int32_t Id = 0;
    std::int32_t MaxTemp = 0;
    std::int32_t MinTemp = 0;
    bool Trailer = false;
    bool Enabled = false;
};

class TNW_CommisionStage
{
public:
    TNW_CommisionStage();

    QString StageId;
    std::int32_t Number = 0;
    QString Message; // every CR LF held as "&#13;&#10;"
    QString IntName;
    QString CommisionNo;
    QString Name;
    QString Address;
    QString Title;
    QString ClientName; // in memory only
    std::int32_t ClientId = -1;
    float Lat = 0, Lon = 0;
    TDateTime Arrival = 0;
    TDateTime Tolerance = 0;
    QStringList NotifyEmail;
    QStringList NotifySMS;
    std::vector<GeometriaTrasy::TPunktXY> Waypoints; // X longitude, Y latitude
    QStringList Files;
    std::int32_t WersjaSzablonu = 0;
    std::vector<TLineInAlarm> LineInAlarms;
    std::vector<TTempAlarm> TempAlarms;

    void AddWaypoint(float lat, float lon);
    void ClearWaypoints() { Waypoints.clear(); }
    void AddLineInAlarm(std::int32_t id, std::int32_t lines, bool trailer, const QString &name);
    void ClearLineInAlarms() { LineInAlarms.clear(); }
    void AddTempAlarm(std::int32_t id, std::int32_t minTemp, bool trailer, bool enabled,
                      const QString &name, std::int32_t maxTemp);
    void ClearTempAlarms() { TempAlarms.clear(); }

    void SetMessageText(const QString &text);
    QString GetMessageText() const;

    void LoadFromIni(const QString &section, const velmo::TPlikIni &ini);
    void SaveToIni(velmo::TPlikIni &ini) const;

    // The name under which an attached file is known on the server.
    QString ServerFileName(const QString &path) const;
};

// The result of an operation that can fail with a message for the user.
struct TWynikZlecenia
{
    bool ok = true;
    QString blad;
    static TWynikZlecenia Blad(const QString &b) { return {false, b}; }
};

class TNW_Commision
{
public:
    TNW_Commision();
    ~TNW_Commision();
    TNW_Commision(const TNW_Commision &) = delete;
    TNW_Commision &operator=(const TNW_Commision &) = delete;

    TVehicleTemplate VehicleTemplate;
    std::int32_t VehicleId = 0;
    std::int32_t DriverId = 0;
    std::int32_t TrailerId = 0;
    std::int32_t Uid = 0;
    std::vector<std::unique_ptr<TNW_CommisionStage>> Stages;
    bool Route = false;
    bool RouteForFirstStage = false;
    std::int32_t RouteDistance = 0;
    std::int32_t RouteTime = 0;
    std::int32_t WersjaSzablonu = 0;
    QString Name;
    std::vector<GeometriaTrasy::TPunktMagnetyczny> RoutePoints;
    QString OrderId;
    QString CommisionNo;
    QString DayFolder;
    std::int32_t LastStageNumber = 0;
    bool SentToRQ = false;

    TNW_CommisionStage *AddStage(const QString &name);
    int StageCount() const { return int(Stages.size()); }
    TNW_CommisionStage *Stage(int index) const;
    void DeleteStage(int index);
    void MoveStage(int curIndex, int newIndex);
    void ClearStages();

    // The index of the first stage that does not arrive after now and after every earlier
    // stage; -1 when the arrivals are in order. `teraz` for tests; the clock otherwise.
    int CheckArrivalOrder(std::optional<TDateTime> teraz = std::nullopt) const;

    void SetNumber(std::int32_t uid);
    void SetVehicle(std::int32_t vehicleId);
    void ClearNumber();
    void FillStageIds();

    QString GetNavigationType() const { return VehicleTemplate.NAV; }
    void SetNavigationType(const QString &text) { VehicleTemplate.NAV = text; }

    // The order ini. `teraz` is the Date written; the clock otherwise.
    QString SaveToText(std::optional<TDateTime> teraz = std::nullopt) const;
    bool SaveToFile(const QString &fileName, std::optional<TDateTime> teraz = std::nullopt) const;
    void LoadFromText(const QString &text);
    bool LoadFromFile(const QString &fileName);

    // The map page's routed path "lat,lon,leg;..." thinned into RoutePoints and stored. A text
    // that does not read leaves no route (logged); a failed upload is a failure with the store's
    // message, and the caller must not mark the order as routed then.
    TWynikZlecenia SetRoute(const QString &pointsText, std::int32_t routeDistance,
                            std::int32_t routeTime, bool resetLegs, TMagazynZlecen &magazyn);
    void ClearRoute() { RoutePoints.clear(); }
    void ClearRoutePoints() { RoutePoints.clear(); }
    void ResetRouteLegs();
    void FindPointsForStage(std::int32_t offset, std::int32_t count,
                            std::vector<GeometriaTrasy::TPunktMagnetyczny> &result) const;

    TWynikZlecenia UploadRoutePoints(TMagazynZlecen &magazyn) const;
    bool DownloadRoutePoints(TMagazynZlecen &magazyn);
    // The route points file: 40 bytes a record, no header.
    QByteArray RoutePointsData() const;
    // A partial record at the end (a file cut short) is dropped and logged.
    static std::vector<GeometriaTrasy::TPunktMagnetyczny> ReadRoutePoints(const QByteArray &dane);

    // Remote folders and names of the order's files.
    QByteArray IniFolder() const;
    QByteArray IniFileName() const;
    QByteArray RouteFolder() const;
    QByteArray RouteFileName() const;
    QByteArray PreviewFolder() const;
    QByteArray PreviewFileName() const;

    // Documents. The preview takes the vehicle's and driver's names from the name caches (empty
    // without them) unless they are given.
    QString BuildPreviewXML() const;
    QString BuildPreviewXML(const QString &vehicleName, const QString &driverName) const;
    // Nothing (with the reason) when a stage's internal name is no element name or its route does
    // not fit its stations.
    std::optional<QString> BuildStagesXML(QString *blad = nullptr) const;
    bool AddStageRoute(int stageIndex, TOXMLParser &doc, TXMLElement *stageElement,
                       QString *blad = nullptr) const;
    // The whole route's navigation file in `folder`; its path, or nothing with the reason.
    std::optional<QString> SaveNavigationFile(const QString &folder, QString *blad = nullptr) const;
    QString NavigationRouteName() const;

private:
    void AddStageDestination(int stageIndex, TOXMLParser &doc, TXMLElement *stageElement) const;
    GeometriaTrasy::Profil Profile() const;
};

struct TCommDraft
{
    QString CommisionNo;
    QString DayFolder;
    std::int32_t VehicleId = 0;
    std::int32_t Uid = 0;
};

class TCommDraftList
{
public:
    void Add(const TNW_Commision &order);
    void Update(int index, const TNW_Commision &order);
    void Delete(int index);
    void Clear() { m_drafts.clear(); }
    int Count() const { return int(m_drafts.size()); }
    const TCommDraft &Draft(int index) const { return m_drafts.at(std::size_t(index)); }
    bool Contains(const TNW_Commision &order) const;

    // A line that does not read is skipped and logged; the drafts after it are still read.
    void LoadFromFile(const QString &fileName);
    bool SaveToFile(const QString &fileName) const;
    // The draft's order ini; empty when it could not be downloaded.
    QString DownloadOrderText(int index, TMagazynZlecen &magazyn) const;

private:
    std::vector<TCommDraft> m_drafts;
};

// A stage type of the stage-type set: display name and internal name.
struct TTypEtapu
{
    QString Name;
    QString InternalName;
};

// The stage grid's model: one row per stage, the column is the item's id (0 name, 1 title,
// 2 arrival, 3 address, 4 tolerance, 5 ordinal).
class TCommisionDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { kNazwa = 0, kTytul, kPrzyjazd, kAdres, kTolerancja, kLp, kLiczbaKolumn };

    explicit TCommisionDataSource(TNW_Commision &order, QObject *parent = nullptr);
    // Nullptr detaches; the table must outlive the model while attached.
    void UstawTypyEtapow(const std::vector<TTypEtapu> *typy) { m_typy = typy; }

    int GetRecordCount() const { return m_order.StageCount(); }
    QVariant GetValue(int record, int itemId) const;
    bool SetValue(int record, int itemId, const QVariant &value);
    // After the order's stages changed.
    void Odswiez();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    TNW_Commision &m_order;
    const std::vector<TTypEtapu> *m_typy = nullptr;
};
