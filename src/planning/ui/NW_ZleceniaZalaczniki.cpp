/*
 * Shows an order's attachment names in a modal dialog and passes the chosen name to the logic
 * object, which opens or saves the file. The dialog holds no file data: the text of the list item
 * is all that identifies a file. The caller sets the device's serial number and the list before
 * showing.
 */
#include "planning/ui/NW_ZleceniaZalaczniki.h"

#include "core/ui/RoboczeKontrolki.h"
#include "platform/UiServices.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TONW_ZleceniaZalaczniki::TONW_ZleceniaZalaczniki(
        QWidget *parent, NW_ZleceniaZalaczniki::TZalacznikiZlecenia::TPobieranie pobieranie)
    : QDialog(parent)
    , m_logika(std::move(pobieranie))
{
    setObjectName(QStringLiteral("ONW_ZleceniaZalaczniki"));
    setWindowTitle(QStringLiteral("Lista załączników"));
    setModal(true);
    resize(360, 300);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    root->addWidget(FileListBox, 1);
    auto *dol = new QHBoxLayout;
    bZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    bZapisz->setObjectName(QStringLiteral("bZapisz"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    dol->addWidget(bZapisz);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    root->addLayout(dol);
    connect(FileListBox, &QListWidget::itemDoubleClicked, this,
            &TONW_ZleceniaZalaczniki::FileListBoxDblClick);
    connect(bZapisz, &QPushButton::clicked, this, &TONW_ZleceniaZalaczniki::bZapiszClick);
    // The button ends the dialog with the Accepted result, while Esc ends it with Rejected.
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    Robocze::UstawGradientyFormy(this);
}

TONW_ZleceniaZalaczniki::~TONW_ZleceniaZalaczniki() = default;

// Line ends of both kinds are accepted and empty lines dropped: "a.pdf\r\n\r\nb.jpg\r\n" gives two
// items. An empty text leaves the list empty.
void TONW_ZleceniaZalaczniki::UstawListe(const QString &tekst)
{
    FileListBox->clear();
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &linia : t.split(u'\n', Qt::SkipEmptyParts))
        FileListBox->addItem(linia);
}

void TONW_ZleceniaZalaczniki::FileListBoxDblClick()
{
    // The press that begins a double click has already made its item current, so the signal's own
    // argument is not needed.
    const QListWidgetItem *i = FileListBox->currentItem();
    if (i)
        m_logika.Otworz(i->text());
}

void TONW_ZleceniaZalaczniki::bZapiszClick()
{
    const QListWidgetItem *i = FileListBox->currentItem();
    // An item can be current without being selected, for instance after Ctrl+click takes the
    // selection off, so both are checked before saving.
    if (!i || !i->isSelected()) {
        velmo::ui().showMessage(NW_ZleceniaZalaczniki::kNieWybranoPliku, QString(),
                                velmo::MessageKind::Plain);
        return;
    }
    m_logika.Zapisz(i->text());
}

void TONW_ZleceniaZalaczniki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window; centring then would undo the user's own placement.
    if (event->spontaneous())
        return;
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        // The frame's rectangle is centred, title bar included, within the area that taskbars
        // leave free.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}
