/*
 * Replaces the page with memory: scripts sent to it end up in one list, and a test can read that
 * list and the number of runs. In the other direction Wywolaj finds a slot of the automation
 * object by name and invokes it through Qt's meta-object system, so a test passes through the same
 * argument conversion a page call needs. NagrywajZdarzenia hooks the object's events to recorders,
 * which turn what the slot raised into lines of text that can be compared.
 */
#include "maps/KontenerNagrywajacy.h"

#include "core/Cp1250.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <vector>

void TKontenerNagrywajacy::uruchom(const QString &skrypt)
{
    m_skrypty.append(skrypt);
    ++m_uruchomienia;
}

void TKontenerNagrywajacy::uruchomWiele(const QStringList &skrypty)
{
    m_skrypty.append(skrypty);
    ++m_uruchomienia;
}

bool TKontenerNagrywajacy::Wywolaj(const QString &metoda, const QVariantList &argumenty)
{
    TONW_MapaGoogle &o = MapaGoogle();
    const QMetaObject *mo = o.metaObject();
    // Starting at methodOffset() leaves out the inherited methods, so QObject's own slots such as
    // deleteLater cannot be reached by name.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Slot || QString::fromLatin1(m.name()) != metoda)
            continue;
        // The first slot of that name decides: with another argument count the call fails here and
        // the search does not go on to an overload.
        if (m.parameterCount() != argumenty.size())
            return false;
        std::vector<QVariant> values;
        values.reserve(size_t(argumenty.size()));
        for (int p = 0; p < m.parameterCount(); ++p) {
            QVariant v = argumenty[p];
            // convert() changes the copy in place to the exact parameter type. The slot later
            // reads this memory through an untyped pointer, so a value of another type must not
            // get past this point.
            if (!v.convert(m.parameterMetaType(p)))
                return false;
            values.push_back(std::move(v));
        }
        bool answer = false;
        // Entry 0 is where the slot writes its result, the parameters follow from entry 1. The
        // pointers lead into `values`, which must stay unchanged until the call is over.
        std::vector<void *> args{&answer};
        for (QVariant &v : values)
            args.push_back(v.data());
        o.qt_metacall(QMetaObject::InvokeMetaMethod, i, args.data());
        return answer;
    }
    return false;
}

namespace {

QString t(const QByteArray &s)
{
    return velmo::fromCp1250(s);
}
QString t(int v)
{
    return QString::number(v);
}
QString t(float v)
{
    return velmo::web::LiczbaOgolna(double(v));
}
// Without this overload a bool would be promoted to int and recorded as 1 or 0.
QString t(bool v)
{
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

template<class... A>
auto rekorder(QStringList &wiersze, const char *nazwa)
{
    // The recorder holds a reference to the list and the bare name pointer, so both must outlive
    // the event. An event raised with 3 and true under the name OnSetOption adds
    // "OnSetOption(3|yes)".
    return [&wiersze, nazwa](A... a) {
        QStringList parts{t(a)...};
        wiersze.append(QLatin1String(nazwa) + u'(' + parts.join(u'|') + u')');
    };
}

using B = QByteArray;

} // namespace

void NagrywajZdarzenia(TONW_MapaGoogle &o, QStringList &w)
{
    o.OnShowPopupMenu = rekorder<int, int, int, int>(w, "OnShowPopupMenu");
    o.OnGetVehicleLocation = rekorder<int, B>(w, "OnGetVehicleLocation");
    o.OnShowTrail = rekorder<int>(w, "OnShowTrail");
    o.OnSelectVehicle = rekorder<int>(w, "OnSelectVehicle");
    o.OnShowStops = rekorder<int>(w, "OnShowStops");
    o.OnShowRegNumbers = rekorder<int>(w, "OnShowRegNumbers");
    o.OnGetCoords = rekorder<float, float>(w, "OnGetCoords");
    o.OnGetMapSettings = rekorder<float, float, int>(w, "OnGetMapSettings");
    o.OnSetOption = rekorder<int, bool>(w, "OnSetOption");
    o.OnGetRoute = rekorder<B, B, int, B>(w, "OnGetRoute");
    o.OnGetRouteEx = rekorder<B, B, B, int, int, int>(w, "OnGetRouteEx");
    o.OnAreaBounds = rekorder<int, float, float, float, float>(w, "OnAreaBounds");
    o.OnAreaPoly = rekorder<int, B>(w, "OnAreaPoly");
    o.OnAreaCircle = rekorder<int, float, float, float>(w, "OnAreaCircle");
    o.OnSetIntValue = rekorder<B, int>(w, "OnSetIntValue");
    o.OnSetStringValue = rekorder<B, B>(w, "OnSetStringValue");
    o.OnGetCoordsAndAddress = rekorder<float, float, B>(w, "OnGetCoordsAndAddress");
    o.OnSetPredictions = rekorder<B, B>(w, "OnSetPredictions");
    o.OnSetMarkerData = rekorder<int, float, float, B>(w, "OnSetMarkerData");
    o.OnGetCommisionRoute = rekorder<B, B, int, int, float, float>(w, "OnGetCommisionRoute");
    o.OnGetCommRoute = rekorder<B, B, int, int>(w, "OnGetCommRoute");
    o.OnShowVehicleNote = rekorder<int>(w, "OnShowVehicleNote");
    o.OnShowNearestVehicles = rekorder<float, float>(w, "OnShowNearestVehicles");
    o.OnSendSMSMessageToVehicle = rekorder<int>(w, "OnSendSMSMessageToVehicle");
    o.OnShowAnimationRaport = rekorder<int, int>(w, "OnShowAnimationRaport");
}
