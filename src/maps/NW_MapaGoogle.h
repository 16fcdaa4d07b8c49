#pragma once

#include "maps/SkryptStrony.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <memory>

// The two ends of the traffic between a window and its web map page. The page calls the methods
// of the automation object TONW_MapaGoogle (its `window.external`); each one writes its trace
// line, turns its arguments into the program's forms and raises its event, which the hosting
// window assigns. The window runs script texts in the page through TExternalContainer.

// The automation object. Its slots are what the page calls (over the web channel in a browser,
// directly in tests); each returns true, or false when the handler raised, which is then logged
// in errors.txt: a page's call returns at once, so the failure cannot reach the page itself.
// Texts reach the handlers as the program's 8-bit texts (code page 1250).
class TONW_MapaGoogle : public QObject
{
    Q_OBJECT
public:
    explicit TONW_MapaGoogle(QObject *parent = nullptr);

    // The events, in order; none is assigned until the hosting window does so.
    std::function<void(int target, int x, int y, int data)> OnShowPopupMenu;
    std::function<void(int id, const QByteArray &address)> OnGetVehicleLocation;
    std::function<void(int show)> OnShowTrail;
    std::function<void(int id)> OnSelectVehicle;
    std::function<void(int show)> OnShowStops;
    std::function<void(int show)> OnShowRegNumbers;
    std::function<void(float lat, float lng)> OnGetCoords;
    std::function<void(float lat, float lng, int zoom)> OnGetMapSettings;
    std::function<void(int option, bool state)> OnSetOption;
    std::function<void(const QByteArray &route, const QByteArray &points, int target,
                       const QByteArray &title)>
            OnGetRoute;
    std::function<void(const QByteArray &route, const QByteArray &points, const QByteArray &title,
                       int dist, int time, int target)>
            OnGetRouteEx;
    std::function<void(int areaId, float latTl, float lngTl, float latBr, float lngBr)> OnAreaBounds;
    std::function<void(int areaId, const QByteArray &points)> OnAreaPoly;
    std::function<void(int areaId, float radius, float lat, float lng)> OnAreaCircle;
    std::function<void(const QByteArray &name, int value)> OnSetIntValue;
    std::function<void(const QByteArray &name, const QByteArray &value)> OnSetStringValue;
    std::function<void(float lat, float lng, const QByteArray &address)> OnGetCoordsAndAddress;
    std::function<void(const QByteArray &addresses, const QByteArray &ids)> OnSetPredictions;
    std::function<void(int id, float lat, float lng, const QByteArray &address)> OnSetMarkerData;
    std::function<void(const QByteArray &route, const QByteArray &points, int dist, int time,
                       float lat, float lng)>
            OnGetCommisionRoute;
    std::function<void(const QByteArray &wpts, const QByteArray &stages, int time, int dist)>
            OnGetCommRoute;
    std::function<void(int id)> OnShowVehicleNote;
    std::function<void(float lat, float lng)> OnShowNearestVehicles;
    std::function<void(int id)> OnSendSMSMessageToVehicle;
    std::function<void(int id, int typ)> OnShowAnimationRaport;

    // "data" of a route callback split at its first "@": the text before it and the text after
    // it; without "@" the first part is empty and the second is the whole text.
    static std::pair<QByteArray, QByteArray> PodzielDane(const QByteArray &data);

public Q_SLOTS:
    bool GetVehicleLocation(int id, const QString &address);
    bool ShowPopupMenu(int target, int x, int y, int data);
    bool Debug(const QString &text);
    bool ShowTrail(int show);
    bool SelectVehicle(int id);
    bool ShowStops(int show);
    bool ShowRegNumbers(int show);
    bool GetCoords(float lat, float lng);
    bool GetMapSettings(float lat, float lng, int zoom);
    bool SetOption(int option, int state);
    bool GetRoute(const QString &data, int target, const QString &title);
    bool AreaBounds(int areaId, float lat_tl, float lng_tl, float lat_br, float lng_br);
    bool AreaPoly(int areaId, const QString &points);
    bool AreaCircle(int areaId, int radius, float lat, float lng);
    bool SetIntValue(const QString &name, int value);
    bool SetStringValue(const QString &name, const QString &value);
    bool GetCoordsAndAddress(float lat, float lng, const QString &address);
    bool SetPredictions(const QString &addresses, const QString &ids);
    bool SetMarkerData(int id, float lat, float lng, const QString &address);
    bool GetRouteEx(const QString &data, const QString &title, int dist, int time, int target);
    bool GetCommisionRoute(const QString &data, int dist, int time, float lat, float lng);
    bool GetCommRoute(const QString &wpts, const QString &stages, int time, int dist);
    bool showVehicleNote(int id);
    bool showNearestVehicles(float lat, float lng);
    bool sendSMSMessageToVehicle(int id);
    bool showAnimationRaport(int id, int typ);

private:
    // Runs the handler step; false (and a line in errors.txt) when it raised.
    template<class F>
    bool zdarzenie(const char *metoda, F &&krok);
};

// The host of one web page: it owns the page's automation object and runs script texts in the
// page. The browser side (a web engine page, or a recorder in tests) is a subclass.
class TExternalContainer
{
public:
    TExternalContainer();
    virtual ~TExternalContainer();
    TExternalContainer(const TExternalContainer &) = delete;
    TExternalContainer &operator=(const TExternalContainer &) = delete;

    // The automation object, whose events the hosting window assigns.
    TONW_MapaGoogle &MapaGoogle() { return *m_obiekt; }

    // Takes the page as it now stands as the target of scripts; every hosting window calls it
    // when a page has loaded, before its first script in that page. A new load drops the target
    // again (OknoUtracone), so nothing meant for the new page reaches the old one.
    void PobierzOknoStrony();
    bool OknoPobrane() const { return m_okno; }

    // Runs one script text in the page: the trace line "EXE_MG->JS: [" text "]", then the run.
    // With no page taken yet the text is traced and dropped; an error of the script is swallowed.
    void WykonajSkrypt(const QString &skrypt);
    // The same with the text made by FormatujSkrypt.
    void WykonajSkryptFmt(QStringView format, std::initializer_list<velmo::web::ArgSkryptu> args);
    // Many texts in their order as one run of the page, one trace line each; an error in one
    // text ends that text only.
    void WykonajSkrypty(const QStringList &skrypty);
    // The start of each trace line of a run ("EXE_MG->JS: [" unless a window traces its own).
    void UstawPrzedrostekSladu(const QString &przedrostek) { m_przedrostek = przedrostek; }

protected:
    // The browser's part: run the text in the page (errors swallowed), run several in order.
    virtual void uruchom(const QString &skrypt) = 0;
    virtual void uruchomWiele(const QStringList &skrypty) = 0;
    // A new page load has begun: scripts are dropped until PobierzOknoStrony.
    void OknoUtracone() { m_okno = false; }

private:
    void sledz(const QString &skrypt) const;

    std::unique_ptr<TONW_MapaGoogle> m_obiekt;
    bool m_okno = false;
    QString m_przedrostek = QStringLiteral("EXE_MG->JS: [");
};

namespace velmo::web {
// The single text that runs a batch of script texts in order, so that an error in one ends only
// that one and the next goes on.
QString PolaczoneSkrypty(const QStringList &skrypty);
} // namespace velmo::web
