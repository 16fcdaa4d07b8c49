#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmo {
class HttpConnection;
}

// A small client of the provider's map server speaking its XML query protocol directly over
// HTTP ("/xml?version=2.0"): a session opened, kept alive and dropped, and postal addresses
// turned into coordinates. Failures (no answer, missing elements) are results, never thrown.
class TVuzIvivor
{
public:
    // One POST of a query body to the address: the answer body, nothing when none arrived.
    using Transport
            = std::function<std::optional<QByteArray>(const QString &url, const QByteArray &body)>;

    static constexpr int kPort = 6082;
    static constexpr qsizetype kMaxAnswer = 4 * 1024 * 1024;

    // Over the caller's HTTP client (not owned): its content type set for the queries.
    TVuzIvivor(velmo::HttpConnection *http, const QString &host);
    TVuzIvivor(Transport transport, const QString &host);
    ~TVuzIvivor();
    TVuzIvivor(const TVuzIvivor &) = delete;
    TVuzIvivor &operator=(const TVuzIvivor &) = delete;

    QString SessionId;
    QString Adres;
    bool SesjaOtwarta = false;
    QString Warstwy; // "<ITEM>name</ITEM>" per reverse-geocoding layer

    // The server's address: the host (with its port when given, else 6082) and the query path.
    static QString AdresSerwera(const QString &host);
    // One QUERY element without line breaks, the values escaped, after the UTF-8 declaration;
    // `gotoweElementy` is markup this class built with its values escaped already.
    static QByteArray Zapytanie(const QString &name,
                                const std::vector<std::pair<QString, QString>> &elements,
                                const QString &gotoweElementy = QString());

    int UtworzSesje();
    bool UtrzymajSesje();
    // Longitude and latitude of the first position; nothing on a failure.
    std::optional<std::pair<double, double>> Geokoduj(const QString &kraj, const QString &miasto,
                                                      const QString &ulica, const QString &nrDomu,
                                                      const QString &kod);
    bool ZamknijSesje();

private:
    std::optional<QByteArray> wyslij(const QString &name,
                                     const std::vector<std::pair<QString, QString>> &elements,
                                     const QString &gotowe = QString());
    Transport m_transport;
};
