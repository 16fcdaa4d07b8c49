// The symbol map window against the emulator over loopback: its page is the provider's symbol
// page under the fleet server's address, and its symbols reach the page in the order given.
#include "WebSupport.h"
#include "maps/ui/MapaIkonki.h"
#include "maps/ui/SilnikStron.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineView>

using namespace velmo::test;

namespace {

class SymbolMap : public WebServerTest
{
protected:
    QVariant js(TOMapaIkonki &w, const QString &script)
    {
        return velmo::web::WartoscSkryptu(w.WebBrowser->page(), script);
    }
    // The page's symbols by id: name, latitude, longitude.
    QJsonObject symbols(TOMapaIkonki &w)
    {
        return QJsonDocument::fromJson(
                       js(w, QStringLiteral("typeof stanSymboli === 'function' ? "
                                            "JSON.stringify(stanSymboli()) : '{}'"))
                               .toString()
                               .toUtf8())
                .object();
    }
    int sent(TOMapaIkonki &w)
    {
        return js(w, QStringLiteral("typeof liczbaDodan === 'number' ? liczbaDodan : -1")).toInt();
    }
};

} // namespace

TEST_F(SymbolMap, SymbolsAddedBeforeTheLoadAppearThenChangesAtOnceAndLaterLoadsSendNothing)
{
    TOMapaIkonki w;
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.setWindowTitle(QStringLiteral("Test mapy ikonki"));
    w.UsunSymbole();
    w.DodajSymbol(1, QStringLiteral("jeden"), 52.10, 21.00);
    w.DodajSymbol(2, QStringLiteral("dwa"), 52.20, 21.10);
    w.DodajSymbol(3, QStringLiteral("trzy <b>pogrubione</b>"), 52.30, 21.20);
    w.show();
    ASSERT_TRUE(waitPumping([&] { return symbols(w).size() == 3; }, 15000));
    EXPECT_EQ(w.WebBrowser->url(), QUrl(pageUrl("/google/zd/mapaikonki.html")));
    EXPECT_EQ(sent(w), 3) << "each symbol once, at the first load";
    QJsonObject s = symbols(w);
    EXPECT_EQ(s[QStringLiteral("1")][QStringLiteral("nazwa")].toString(), QStringLiteral("jeden"));
    EXPECT_DOUBLE_EQ(s[QStringLiteral("2")][QStringLiteral("lat")].toDouble(), 52.2);
    EXPECT_DOUBLE_EQ(s[QStringLiteral("2")][QStringLiteral("lon")].toDouble(), 21.1);
    // a name is a label's text, never markup of the page
    EXPECT_EQ(s[QStringLiteral("3")][QStringLiteral("nazwa")].toString(),
              QStringLiteral("trzy <b>pogrubione</b>"));
    EXPECT_EQ(js(w, QStringLiteral("document.querySelectorAll('b').length")).toInt(), 0);

    // the same id again: the one symbol moves and takes the new name
    w.DodajSymbol(2, QStringLiteral("dwa (nowe miejsce)"), 52.25, 21.15);
    ASSERT_TRUE(waitPumping([&] { return sent(w) == 4; }, 5000));
    s = symbols(w);
    EXPECT_EQ(s.size(), 3);
    EXPECT_EQ(s[QStringLiteral("2")][QStringLiteral("nazwa")].toString(), QStringLiteral("dwa (nowe miejsce)"));
    EXPECT_DOUBLE_EQ(s[QStringLiteral("2")][QStringLiteral("lat")].toDouble(), 52.25);
    EXPECT_EQ(w.Lista().Symbole().liczba(), 3);

    // a later load of the page is left alone
    int loads = 0;
    QObject::connect(w.WebBrowser->page(), &QWebEnginePage::loadFinished, [&](bool) { ++loads; });
    w.WebBrowser->reload();
    ASSERT_TRUE(waitPumping([&] { return loads == 1; }, 15000));
    waitPumping([] { return false; }, 300);
    EXPECT_EQ(sent(w), 0);
    EXPECT_TRUE(symbols(w).isEmpty());
}
