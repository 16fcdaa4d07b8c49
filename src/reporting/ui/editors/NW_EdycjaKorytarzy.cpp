/*
 * Wraps a web page in the corridor editor window and wires its controls to a logic object that
 * does the actual work. Clicks and the end of page loading go into the logic, which answers
 * through the callbacks in its uslugi: refresh the fields, ask for a name, load a page. One
 * instance is shared through g_edytor, so the command window and both save hooks reach the same
 * editor. Showing the window starts FormShow and takes the open-editor marker; hiding gives the
 * marker back but keeps the object.
 */
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"

#include "maps/ZapisKorytarzaNW.h"
#include "maps/ui/NW_MapaGoogleWeb.h"
#include "maps/ui/SilnikStron.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "tables/OtwarteEdytory.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// Not an owning pointer: the Qt parent deletes the window, and the destructor sets this back to
// null so that the next request builds a new one.
TONW_EdycjaKorytarzy *g_edytor = nullptr; // the main window's one, kept after closing

} // namespace

// The order matters: the page host must exist before the logic, which is built on a reference to
// it, and the logic must exist before OdswiezPola reads its state at the end. A host passed in
// leaves m_web null, and the callbacks that touch the page then do nothing.
TONW_EdycjaKorytarzy::TONW_EdycjaKorytarzy(QWidget *owner, std::unique_ptr<TExternalContainer> kontener,
                                           std::unique_ptr<TOBXML_Korytarze> tabela)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TONW_EdycjaKorytarzy"));
    setWindowTitle(QStringLiteral("Edycja korytarzy"));

    corrLabel = new QLabel(QStringLiteral("Korytarz"), this);
    corrLabel->setObjectName(QStringLiteral("corrLabel"));
    NameTextEdit = new QLineEdit(this);
    NameTextEdit->setObjectName(QStringLiteral("NameTextEdit"));
    NameTextEdit->setReadOnly(true);
    NameTextEdit->setCursor(Qt::PointingHandCursor);
    NameTextEdit->setToolTip(QStringLiteral("Wybierz korytarz"));
    // QLineEdit has no clicked signal, so eventFilter turns a mouse release on the field into
    // opening the list.
    NameTextEdit->installEventFilter(this);
    DeleteCorrBtn = new QPushButton(QStringLiteral("Uuń"), this);
    DeleteCorrBtn->setObjectName(QStringLiteral("DeleteCorrBtn"));
    DeleteCorrBtn->setToolTip(QStringLiteral("Usuwa wybrany korytarz"));
    EditCorrBtn = new QPushButton(QStringLiteral("Edytuj"), this);
    EditCorrBtn->setObjectName(QStringLiteral("EditCorrBtn"));
    NewCorrBtn = new QPushButton(QStringLiteral("Nowy"), this);
    NewCorrBtn->setObjectName(QStringLiteral("NewCorrBtn"));
    SynchronizeBtn = new QPushButton(QStringLiteral("Synchronizacja z serwerem"), this);
    SynchronizeBtn->setObjectName(QStringLiteral("SynchronizeBtn"));

    MapPanel = new QWidget(this);
    MapPanel->setObjectName(QStringLiteral("MapPanel"));
    auto *ml = new QVBoxLayout(MapPanel);
    ml->setContentsMargins(0, 0, 0, 0);
    if (kontener) {
        m_kontener = std::move(kontener);
        auto *puste = new QWidget(MapPanel);
        puste->setObjectName(QStringLiteral("WebBrowser"));
        // A plain child widget does not paint its own background; without this the palette colour
        // set below would not show.
        puste->setAutoFillBackground(true);
        QPalette p = puste->palette();
        p.setColor(QPalette::Window, QColor(229, 227, 223));
        puste->setPalette(p);
        ml->addWidget(puste);
    } else {
        m_web = new QWebEngineView(MapPanel);
        m_web->setObjectName(QStringLiteral("WebBrowser"));
        // a right click on the page removes a marker; the browser's own menu has no place here
        m_web->setContextMenuPolicy(Qt::NoContextMenu);
        // The host is built on a reference to the view. The view is a child widget, deleted by the
        // QWidget base after the members, so it outlives the host.
        m_kontener = std::make_unique<TExternalContainerWeb>(*m_web);
        ml->addWidget(m_web);
    }

    m_logika = std::make_unique<TNW_EdycjaKorytarzyLogika>(*m_kontener, std::move(tabela));
    // The callbacks capture this, which is sound because the window owns the logic and destroys it
    // in its own destructor.
    TNW_EdycjaKorytarzyLogika::TUslugi &u = m_logika->uslugi;
    u.zapytajNazwe = [this](const QString &caption, const QString &text) {
        // no length limit here: the table keeps the first 100 characters
        return TOWprowadzTekst::Zapytaj(this, caption, text, 0);
    };
    u.polaZmienione = [this] { OdswiezPola(); };
    u.otworzStrone = [this](const QString &adres) {
        if (m_web)
            m_web->load(QUrl(adres));
    };
    u.stylStrony = [this] {
        if (m_web)
            m_web->page()->runJavaScript(velmo::web::SkryptStylu());
    };
    u.oknoWidoczne = [this] { return isVisible(); };
    // The success flag is dropped: DocumentComplete runs after a failed load as well.
    if (m_web)
        connect(m_web, &QWebEngineView::loadFinished, this, [this](bool) { m_logika->DocumentComplete(); });

    connect(NewCorrBtn, &QPushButton::clicked, this, [this] { m_logika->Nowy(); });
    connect(EditCorrBtn, &QPushButton::clicked, this, [this] { m_logika->Edytuj(); });
    connect(DeleteCorrBtn, &QPushButton::clicked, this, [this] { UsunKorytarz(); });
    connect(SynchronizeBtn, &QPushButton::clicked, this, [this] { Synchronizacja(); });

    resize(1100, 700);
    OdswiezPola();
}

TONW_EdycjaKorytarzy::~TONW_EdycjaKorytarzy()
{
    // An editor built directly, as tests do, is not the shared one and must leave the pointer
    // alone.
    if (g_edytor == this)
        g_edytor = nullptr;
    // the logic lets go of the page's events before the page host goes
    m_logika.reset();
}

// Copies the logic's name and enabled state into the controls. SynchronizeBtn is left out of the
// list, so it stays enabled while the others are off.
void TONW_EdycjaKorytarzy::OdswiezPola()
{
    // setText moves the cursor and clears the undo history, so an unchanged name is not written
    // again.
    if (NameTextEdit->text() != m_logika->Nazwa)
        NameTextEdit->setText(m_logika->Nazwa);
    const bool aktywne = m_logika->KontrolkiAktywne;
    for (QWidget *w : {static_cast<QWidget *>(NameTextEdit), static_cast<QWidget *>(DeleteCorrBtn),
                       static_cast<QWidget *>(EditCorrBtn), static_cast<QWidget *>(NewCorrBtn)})
        w->setEnabled(aktywne);
}

void TONW_EdycjaKorytarzy::UsunKorytarz()
{
    m_logika->UsunKorytarz();
}

void TONW_EdycjaKorytarzy::Synchronizacja()
{
    {
        // The dialog works on the editor's own table. The inner block destroys it before
        // PoSynchronizacji runs, and the result of exec is not looked at, so that call follows
        // however the dialog was closed.
        TOKorytarze_Synchro okno(m_logika->Tabela(), this);
        okno.exec();
    }
    m_logika->PoSynchronizacji();
}

void TONW_EdycjaKorytarzy::showEvent(QShowEvent *e)
{
    // Spontaneous events come from the window system, such as a restore after minimising. They
    // return early, so FormShow does not run again for a window that was open all along.
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    // the background import leaves the corridor file alone while an editor shows it
    if (!m_otwarty)
        m_otwarty = std::make_unique<velmo::ZnacznikOtwartegoEdytora>(
                velmo::otwarteEdytory().OtwartaEdycjaKorytarzy);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    m_logika->FormShow();
}

void TONW_EdycjaKorytarzy::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    // closing only hides: the window is kept with its page for the next opening
    m_otwarty.reset();
    velmo::unregisterFromWindowBar(this);
}

// Places the controls by hand, left to right, each 5 pixels after the last. With a label 50 wide
// the name field starts at 60 and the first button at 60 + 240 + 5 = 305.
void TONW_EdycjaKorytarzy::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // FormResize: the row of the name and the corridor buttons, the map below it
    const int h = 24;
    corrLabel->adjustSize();
    corrLabel->move(5, 4 + (h - corrLabel->height()) / 2);
    NameTextEdit->setGeometry(corrLabel->x() + corrLabel->width() + 5, 4, 240, h);
    int x = NameTextEdit->x() + NameTextEdit->width() + 5;
    for (QPushButton *b : {DeleteCorrBtn, EditCorrBtn, NewCorrBtn}) {
        b->setGeometry(x, 4, std::max(75, b->sizeHint().width()), h);
        x = b->x() + b->width() + 5;
    }
    const int ws = std::max(160, SynchronizeBtn->sizeHint().width());
    // Anchored to the right edge: at width 1100 and ws = 160 it starts at 1100 - 5 - 160 = 935.
    SynchronizeBtn->setGeometry(width() - 5 - ws, 4, ws, h);
    MapPanel->setGeometry(0, 32, width(), std::max(0, height() - 32));
}

bool TONW_EdycjaKorytarzy::eventFilter(QObject *o, QEvent *e)
{
    // An event filter sees mouse events before the widget rejects them for being disabled, hence
    // the isEnabled test.
    if (o == NameTextEdit && e->type() == QEvent::MouseButtonRelease && NameTextEdit->isEnabled()) {
        m_logika->WybierzZListy();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

namespace velmo {

TONW_EdycjaKorytarzy *edytorKorytarzyNW(QWidget *owner)
{
    // The owner counts on the first call alone; later callers get the existing window whatever
    // they pass.
    if (!g_edytor)
        g_edytor = new TONW_EdycjaKorytarzy(owner);
    return g_edytor;
}

void przeladujEdytorKorytarzyNW()
{
    // Does not create the editor: with none made yet there is nothing to reload.
    if (g_edytor)
        g_edytor->Logika().PrzeladujKorytarze();
}

namespace {

// A corridor stored for another window is shown in the editor, brought to the front.
void pokazEdytor(TONW_EdycjaKorytarzy *e)
{
    e->show();
    e->raise();
    e->activateWindow();
}

} // namespace

void registerWebCorridorEditorWindow()
{
    registerCommandWindow(QStringLiteral("TONW_EdycjaKorytarzy"),
                          [](QWidget *owner) -> QWidget * { return edytorKorytarzyNW(owner); });
    // the windows below this one in the include order (the route animation) hand their
    // corridors to the editor through these
    mapy::ZapisKorytarzaNW &zapis = mapy::zapisKorytarzaNW();
    zapis.zapiszNowy = [](const GeoPoint &start, const GeoPoint &koniec,
                          const std::vector<GeoPoint> &posrednie, const std::vector<GeoPoint> &trasa,
                          const std::vector<std::int32_t> &poczatkiEtapow, const QString &nazwa) {
        TONW_EdycjaKorytarzy *e = edytorKorytarzyNW(OOGlowneVL);
        std::int32_t id = 0;
        // Stored first, shown after: on failure the hook returns false and the window is not
        // brought up.
        if (!e->Logika().ZapiszNowyKorytarz(start, koniec, posrednie, trasa, &poczatkiEtapow, id,
                                            nazwa))
            return false;
        pokazEdytor(e);
        return true;
    };
    zapis.zapiszZTrasy = [](const std::vector<MicroPoint> &slad, const QString &nazwa) {
        TONW_EdycjaKorytarzy *e = edytorKorytarzyNW(OOGlowneVL);
        if (!e->Logika().ZapiszKorytarzZTrasy(slad, nazwa))
            return false;
        // shown anew, so that it draws the stored corridor from the start
        if (e->isVisible())
            e->hide();
        // show() on a visible window sends no show event, and FormShow runs from that event; after
        // the hide above it runs here in either case.
        pokazEdytor(e);
        return true;
    };
}

} // namespace velmo
