#pragma once
// What the web layer's tests share: the emulator serving the pages of the build's web folder, the
// global state and the server access logged in as the demo account, and the trace file reader.

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace velmo::test {

// The pages and Leaflet as the build put them beside the emulator.
inline QString buildWebFolder()
{
    return QStringLiteral(VELMO_BUILD_DIR "/web/");
}

// The lines of a trace file of the program folder without their date and time.
inline QStringList traceLines(const TempProgramFolder &dir, const QString &file)
{
    QStringList out;
    const QString text = fromCp1250(dir.read(file));
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out.append(line.mid(21)); // "yyyy-mm-dd hh:mm:ss: "
    return out;
}

// Copies the build's map.html and Leaflet into the program folder, as an installation has them.
inline bool installMapPage(const TempProgramFolder &dir)
{
    const QString build = QStringLiteral(VELMO_BUILD_DIR "/");
    QDir().mkpath(dir.file(QStringLiteral("leaflet/images")));
    for (const char *f : {"map.html", "leaflet/leaflet.js", "leaflet/leaflet.css"})
        if (!QFile::copy(build + QLatin1String(f), dir.file(QLatin1String(f))))
            return false;
    return true;
}

class WebServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.webDir = buildWebFolder().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }
    QString pageUrl(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(QLatin1String(path));
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace velmo::test
