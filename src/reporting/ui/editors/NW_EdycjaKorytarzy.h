#pragma once

#include "reporting/editors/NW_EdycjaKorytarzy.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;
class TExternalContainer;

namespace velmo {
class ZnacznikOtwartegoEdytora;
}

// "Edycja korytarzy": the corridor editor on the web map. The name field and the four buttons
// over our corridor page; what they do is the logic's (TNW_EdycjaKorytarzyLogika). Made on first
// use with the main window as owner and kept: closing hides it and its page stays loaded.
class TONW_EdycjaKorytarzy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 45;

    // Without a page host the window shows the page in a browser view; tests give one that
    // records the scripts instead (the map area then stays blank).
    explicit TONW_EdycjaKorytarzy(QWidget *owner = nullptr,
                                  std::unique_ptr<TExternalContainer> kontener = {},
                                  std::unique_ptr<TOBXML_Korytarze> tabela = {});
    ~TONW_EdycjaKorytarzy() override;

    TNW_EdycjaKorytarzyLogika &Logika() { return *m_logika; }
    TExternalContainer &Kontener() { return *m_kontener; }
    QWebEngineView *Przegladarka() const { return m_web; }

    QLabel *corrLabel = nullptr;
    QLineEdit *NameTextEdit = nullptr;
    QPushButton *DeleteCorrBtn = nullptr, *EditCorrBtn = nullptr, *NewCorrBtn = nullptr,
                *SynchronizeBtn = nullptr;
    QWidget *MapPanel = nullptr;

    void OdswiezPola();
    // SynchronizeBtnClick: the synchronisation window on this window's table.
    void Synchronizacja();
    void UsunKorytarz();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::unique_ptr<TExternalContainer> m_kontener;
    std::unique_ptr<TNW_EdycjaKorytarzyLogika> m_logika;
    std::unique_ptr<velmo::ZnacznikOtwartegoEdytora> m_otwarty;
    QWebEngineView *m_web = nullptr;
};

namespace velmo {
// The command registry's factory of the main window's one editor ("Korytarze" with the newer
// windows).
void registerWebCorridorEditorWindow();
// The main window's editor, made on first use (with the main window as owner).
TONW_EdycjaKorytarzy *edytorKorytarzyNW(QWidget *owner);
// The background import imported corridors: the main window's web-map editor, when made, reads
// its table again.
void przeladujEdytorKorytarzyNW();
} // namespace velmo
