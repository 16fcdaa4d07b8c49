/*
 * Sends XML queries by HTTP POST to open a session on a map server, keep it alive, turn an address
 * into longitude and latitude, and drop the session. A public method names the query, wyslij
 * passes the text built by Zapytanie to the transport, and vuzParse reduces the answer to the few
 * fields the methods look at. UtworzSesje has to come before Geokoduj, because it stores the
 * SessionId that later queries carry. When opening, keeping or geocoding gets no usable answer,
 * the result is 0, false or empty. The destructor closes a session that is still open.
 */
#include "maps/VuzIvivor.h"

#include "platform/HttpConnection.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Works one character at a time, so the ampersand of an entity just written is not escaped again.
// Quotes stay as they are, which is enough for element text but not for an attribute value.
QString vuzEscape(const QString &v)
{
    QString out;
    out.reserve(v.size());
    for (QChar c : v) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

// The answer's elements by path under ANSWER: texts of the direct children and of the children
// of the first child of a list element. False for a malformed answer or one with a DTD.
struct VuzAnswer
{
    bool ok = false;
    QString result, sessionId;
    std::vector<QString> layers;
    std::optional<QString> lon, lat; // of the first position
};

VuzAnswer vuzParse(const QByteArray &body)
{
    VuzAnswer a;
    // Each early return leaves ok false, and so does a parse error, because ok is set only after
    // the loop.
    if (body.size() > TVuzIvivor::kMaxAnswer)
        return a;
    QXmlStreamReader x(body);
    QStringList path;
    int positions = 0; // children of Positions seen
    bool rootSeen = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::DTD)
            return a;
        if (t == QXmlStreamReader::StartElement) {
            const QString name = x.name().toString();
            if (path.isEmpty()) {
                if (name != QStringLiteral("ANSWER"))
                    return a;
                rootSeen = true;
            }
            // Counted before the new name joins the path, so only direct children of Positions add
            // to it. Fields of a second position find the count at 2 and are not read as leaves,
            // so the first position's coordinates stay.
            if (path.size() == 2 && path[1] == QStringLiteral("Positions"))
                ++positions;
            path << name;
            const int d = int(path.size());
            const bool list = name == QStringLiteral("DegeocodeLayers")
                              || name == QStringLiteral("Positions");
            // The depth d counts ANSWER as 1: RESULT is a leaf at 2, a layer name at 3, and
            // Longitude at 4 inside a position. The two list elements are excluded at depth 2,
            // otherwise their whole content would be read as one text.
            const bool leaf
                    = (d == 2 && !list) || (d == 3 && path[1] == QStringLiteral("DegeocodeLayers"))
                      || (d == 4 && path[1] == QStringLiteral("Positions") && positions == 1);
            if (!leaf)
                continue;
            // This call also consumes the end tag, so the EndElement branch never sees it and the
            // name must be taken off the path here.
            const QString text = x.readElementText(QXmlStreamReader::IncludeChildElements);
            path.removeLast();
            if (d == 2 && name == QStringLiteral("RESULT"))
                a.result = text.trimmed();
            else if (d == 2 && name == QStringLiteral("SessionID"))
                a.sessionId = text.trimmed();
            else if (d == 3)
                a.layers.push_back(text);
            else if (d == 4 && name == QStringLiteral("Longitude"))
                a.lon = text.trimmed();
            else if (d == 4 && name == QStringLiteral("Latitude"))
                a.lat = text.trimmed();
        } else if (t == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    a.ok = rootSeen && !x.hasError();
    return a;
}

// A decimal number with "." whatever the program's settings.
std::optional<double> vuzNumber(const std::optional<QString> &t)
{
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->toDouble(&ok); // QString::toDouble is locale-independent (C locale)
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

// The client pointer is captured by the transport, so the client must outlive this object,
// including the DropSession the destructor may send. The content type is set once here, not per
// query. A null client is allowed and makes each query fail.
TVuzIvivor::TVuzIvivor(velmo::HttpConnection *http, const QString &host)
    : Adres(AdresSerwera(host))
{
    if (http)
        http->setContentType(QByteArrayLiteral("application/xml;charset=\"utf-8\""));
    m_transport = [http](const QString &url, const QByteArray &body) -> std::optional<QByteArray> {
        if (!http)
            return std::nullopt;
        const velmo::HttpResult r = http->post(url, body);
        if (!r.sent || r.status != 200)
            return std::nullopt;
        return r.body;
    };
}

TVuzIvivor::TVuzIvivor(Transport transport, const QString &host)
    : Adres(AdresSerwera(host))
    , m_transport(std::move(transport))
{}

TVuzIvivor::~TVuzIvivor()
{
    ZamknijSesje();
}

QString TVuzIvivor::AdresSerwera(const QString &host)
{
    QString h = host.trimmed();
    if (h.startsWith(QStringLiteral("http://")))
        h = h.mid(7);
    while (h.endsWith(u'/'))
        h.chop(1);
    if (!h.contains(u':'))
        h += QStringLiteral(":%1").arg(kPort);
    return QStringLiteral("http://") + h + QStringLiteral("/xml?version=2.0");
}

QByteArray TVuzIvivor::Zapytanie(const QString &name,
                                 const std::vector<std::pair<QString, QString>> &elements,
                                 const QString &gotoweElementy)
{
    QString q = QStringLiteral("<QUERY><MC_QUERY_NAME>") + vuzEscape(name)
                + QStringLiteral("</MC_QUERY_NAME>");
    // Only the values are escaped; tag names go in as given and must be valid XML names.
    for (const auto &[tag, value] : elements) {
        q += u'<' + tag + u'>' + vuzEscape(value) + QStringLiteral("</") + tag + u'>';
    }
    q += gotoweElementy + QStringLiteral("</QUERY>");
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>") + q.toUtf8();
}

std::optional<QByteArray> TVuzIvivor::wyslij(const QString &name,
                                             const std::vector<std::pair<QString, QString>> &el,
                                             const QString &gotowe)
{
    if (!m_transport)
        return std::nullopt;
    return m_transport(Adres, Zapytanie(name, el, gotowe));
}

int TVuzIvivor::UtworzSesje()
{
    if (SesjaOtwarta)
        return 1;
    const auto body = wyslij(QStringLiteral("CreateSessionID"), {});
    if (!body)
        return 0;
    const VuzAnswer a = vuzParse(*body);
    if (!a.ok || a.result != QStringLiteral("1") || a.sessionId.isEmpty())
        return 0;
    // Stored before the layer query, which already sends it. A failed layer query only leaves
    // Warstwy empty; the session still counts as open.
    SessionId = a.sessionId;
    Warstwy.clear();
    if (const auto layers = wyslij(QStringLiteral("GetDegeocodeLayers"),
                                   {{QStringLiteral("SessionID"), SessionId}})) {
        // Binding to the layers member keeps the temporary answer alive for the whole loop.
        for (const QString &l : vuzParse(*layers).layers)
            Warstwy += QStringLiteral("<ITEM>") + l + QStringLiteral("</ITEM>");
    }
    SesjaOtwarta = true;
    return 1;
}

bool TVuzIvivor::UtrzymajSesje()
{
    if (!SesjaOtwarta)
        return UtworzSesje() == 1;
    const auto body
            = wyslij(QStringLiteral("KeepSession"), {{QStringLiteral("SessionID"), SessionId}});
    if (!body)
        return false;
    // A refusal does not clear SesjaOtwarta, and UtworzSesje returns at once while it is set, so a
    // new session needs ZamknijSesje first.
    const VuzAnswer a = vuzParse(*body);
    return a.ok && a.result == QStringLiteral("1");
}

std::optional<std::pair<double, double>>
TVuzIvivor::Geokoduj(const QString &kraj, const QString &miasto, const QString &ulica,
                     const QString &nrDomu, const QString &kod)
{
    auto el = [](const char *tag, const QString &v) -> QString {
        const QString t = QString::fromLatin1(tag);
        return u'<' + t + u'>' + vuzEscape(v) + QStringLiteral("</") + t + u'>';
    };
    // Built with el because Zapytanie inserts this nested markup unchanged. Parts without a value
    // are sent as empty elements.
    const QString item = QStringLiteral("<Points><ITEM>") + el("Country", kraj)
                         + el("County", QString()) + el("District", QString()) + el("City", miasto)
                         + el("Zip", kod) + el("Street", ulica) + el("StreetNumber", nrDomu)
                         + QStringLiteral("</ITEM></Points>");
    const auto body = wyslij(QStringLiteral("Geocode"),
                             {{QStringLiteral("SessionID"), SessionId},
                              {QStringLiteral("ASCIISearch"), QStringLiteral("true")}},
                             item);
    if (!body)
        return std::nullopt;
    const VuzAnswer a = vuzParse(*body);
    const auto lon = vuzNumber(a.lon), lat = vuzNumber(a.lat);
    // Success is judged by a well-formed answer with both coordinates readable; the RESULT field
    // is not consulted.
    if (!a.ok || !lon || !lat)
        return std::nullopt;
    return std::make_pair(*lon, *lat);
}

bool TVuzIvivor::ZamknijSesje()
{
    if (SesjaOtwarta) {
        wyslij(QStringLiteral("DropSession"), {{QStringLiteral("SessionID"), SessionId}});
        // Cleared whatever the server answered, so a later close or the destructor sends nothing
        // more.
        SesjaOtwarta = false;
    }
    return true;
}
