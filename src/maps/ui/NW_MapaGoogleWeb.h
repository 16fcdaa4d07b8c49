#pragma once

#include "maps/NW_MapaGoogle.h"

#include <QObject>
#include <QPointer>

class QWebChannel;
class QWebEnginePage;
class QWebEngineView;

namespace velmo::web {
class TStronaWeb;
}

// The page host of a browser view: the view gets a page of the program's profile whose
// `window.external` is the automation object, reached over a web channel through the injected
// bridge script (KontraktStron.h). Scripts run in the page in the order they are given.
class TExternalContainerWeb : public QObject, public TExternalContainer
{
    Q_OBJECT
public:
    // The view keeps the page; the container lives as long as the view's window.
    explicit TExternalContainerWeb(QWebEngineView &wb, QObject *parent = nullptr);
    ~TExternalContainerWeb() override;

    QWebEnginePage *Strona() const;

    // The bridge script as it is injected: the web channel's own script, then ours.
    static QString SkryptWstrzykiwany();

protected:
    void uruchom(const QString &skrypt) override;
    void uruchomWiele(const QStringList &skrypty) override;

private:
    QPointer<velmo::web::TStronaWeb> m_strona;
    QPointer<QWebChannel> m_kanal;
};
