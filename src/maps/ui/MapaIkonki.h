#pragma once

#include "maps/MapaIkonki.h"

#include <QDialog>

class QWebEngineView;

// The symbol map window: named points as labelled symbols on the provider's symbol page. Its
// caller sets the caption, fills the symbols and shows it modally.
class TOMapaIkonki : public QDialog
{
    Q_OBJECT
public:
    explicit TOMapaIkonki(QWidget *owner = nullptr);

    void UsunSymbole() { m_lista.UsunSymbole(); }
    void DodajSymbol(std::int32_t id, const QString &nazwa, double szer, double dl)
    {
        m_lista.DodajSymbol(id, nazwa, szer, dl);
    }
    void WyslijSymbole() { m_lista.WyslijSymbole(); }
    // Runs a script text in the page; errors are swallowed.
    void WykonajSkrypt(const QString &skrypt);

    const TMapaIkonkiLista &Lista() const { return m_lista; }

    QWebEngineView *WebBrowser = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void WebBrowserDocumentComplete(bool ok);

    TMapaIkonkiLista m_lista;
};
