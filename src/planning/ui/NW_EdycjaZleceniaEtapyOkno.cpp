// The stage editing part of "Edycja zlecenia": the stage list's handlers (adding, removing,
// focus, the type column, moving by drag) and the stage controls' handlers, each passed to the
// stage logic, and the view through which the logic shows a stage.
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Names the drag data format by which the event filter below knows its own drags. It is sent with
// empty data: the row being moved is not in the drag, because the stage logic is told of the start
// separately.
constexpr const char *kMimeEtapu = "application/x-velmo-etap-zlecenia";

// The "Etap" column's editor: a fixed drop-down of the stage-type table's names. The data source
// stores the name and its internal name; the window then puts the name into the title box.
class TEdytorTypuEtapu : public QStyledItemDelegate
{
public:
    // Keeps a reference to the type table, not a copy, so the table must outlive the delegate. In
    // return, types loaded after the delegate was made show up the next time an editor is opened.
    TEdytorTypuEtapu(const std::vector<TTypEtapu> &typy, std::function<void(const QString &)> po,
                     QObject *rodzic)
        : QStyledItemDelegate(rodzic)
        , m_typy(typy)
        , m_po(std::move(po))
    {}
    QWidget *createEditor(QWidget *rodzic, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *c = new QComboBox(rodzic);
        c->setEditable(false);
        for (const TTypEtapu &t : m_typy)
            c->addItem(t.Name);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // A stored name that is not in the table gives index -1 and an empty box. The empty check
        // in setModelData then leaves that stored name as it is, unless the user picks a type.
        c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        const QString nazwa = static_cast<QComboBox *>(editor)->currentText();
        // Opening the editor and leaving it without a new choice must not count as a change, or
        // the callback would put the type's name into the title box again.
        if (nazwa.isEmpty() || nazwa == index.data(Qt::EditRole).toString())
            return;
        // The callback runs only after the model has taken the name, so the title does not follow
        // a refused change. An empty callback is allowed.
        if (model->setData(index, nazwa) && m_po)
            m_po(nazwa);
    }

private:
    const std::vector<TTypEtapu> &m_typy;
    std::function<void(const QString &)> m_po;
};

// The events of the stage list's viewport (drag and drop) and of the address box (Enter) that
// the window's handlers take.
class TFiltrEtapowOkna : public QObject
{
public:
    // The controls are kept here: the window's own members are gone while its children go, and
    // the watched objects are only compared (events come to them while they are destroyed too).
    explicit TFiltrEtapowOkna(TONW_EdycjaZlecenia &okno)
        : QObject(&okno)
        , m_okno(okno)
        , m_lista(okno.ActivityGrid)
        , m_widok(okno.ActivityGrid->viewport())
        , m_adres(okno.AddressComboBox->lineEdit())
    {}

protected:
    // Returning true ends an event here; false lets the grid or the address box handle it as well.
    // Mouse presses and releases are only watched, so selecting a row goes on working as usual.
    bool eventFilter(QObject *obiekt, QEvent *e) override
    {
        if (obiekt == m_adres && e->type() == QEvent::KeyPress) {
            m_okno.AddressComboBoxKeyPress(static_cast<QKeyEvent *>(e)->key());
            return false;
        }
        if (obiekt != m_widok)
            return false;
        QTableView *lista = m_lista;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            // Only the left button's press point is kept, as a possible start of a drag. The point
            // (-1, -1) stands for no press waiting.
            if (m->button() == Qt::LeftButton)
                m_start = m->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            // A drag needs the left button held, a remembered press on a row and enough movement.
            // With a start distance of 10, a press at (50, 40) moved to (54, 45) gives 4 + 5 = 9
            // and is still a click; at (55, 45) it gives 10 and the drag begins.
            if (!(m->buttons() & Qt::LeftButton) || m_start.x() < 0
                || (m->position().toPoint() - m_start).manhattanLength()
                           < QApplication::startDragDistance()
                || !lista->indexAt(m_start).isValid())
                break;
            // Cleared before the drag starts, because the release that ends a drag may not come
            // back as a mouse release on this viewport. A left-over point would let a later move
            // start a second drag.
            m_start = {-1, -1};
            // The logic must hear of the start before exec(), which runs its own event loop: the
            // drag-over and drop events below are handled while that call is still waiting.
            m_okno.ActivityGridTableViewStartDrag();
            auto *drag = new QDrag(lista);
            auto *dane = new QMimeData;
            dane->setData(QString::fromLatin1(kMimeEtapu), QByteArray());
            // The drag object takes ownership of the data, and Qt disposes of the drag object
            // itself after the drag, so neither is deleted here.
            drag->setMimeData(dane);
            // The result is not needed: the stage is moved by the Drop case, through the stage
            // logic, and not by the view's own move action.
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_start = {-1, -1};
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *d = static_cast<QDragMoveEvent *>(e);
            if (!d->mimeData()->hasFormat(QString::fromLatin1(kMimeEtapu))) {
                d->ignore();
                return true;
            }
            // The entry is accepted wherever it happens, since Qt sends move events only to a
            // widget that accepted the enter. Whether a given row can take the stage is decided
            // move by move.
            if (e->type() == QEvent::DragEnter) {
                d->acceptProposedAction();
                return true;
            }
            const QModelIndex i = lista->indexAt(d->position().toPoint());
            // Over the empty space below the last row there is no valid index, and the logic is
            // asked about row -1. Its answer also decides whether the cursor shows that a drop is
            // possible.
            if (m_okno.ActivityGridTableViewDragOver(i.isValid() ? i.row() : -1))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            // A foreign drop is swallowed without being accepted, so the table's own drop handling
            // does not see it.
            if (!d->mimeData()->hasFormat(QString::fromLatin1(kMimeEtapu)))
                return true;
            const QModelIndex i = lista->indexAt(d->position().toPoint());
            d->acceptProposedAction();
            m_okno.ActivityGridTableViewDragDrop(i.isValid() ? i.row() : -1);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    TONW_EdycjaZlecenia &m_okno;
    QTableView *m_lista;
    const QObject *m_widok;
    const QObject *m_adres;
    QPoint m_start{-1, -1};
};

// The blocker silences the list widget only. Its inner model still notifies the view, so the new
// entries are shown although no handler of the widget runs.
void ustawListeEtapu(QListWidget *l, const QStringList &pozycje)
{
    const QSignalBlocker b(l);
    l->clear();
    l->addItems(pozycje);
}

// A combo box's list replaced, its edit text kept.
void ustawPozycjeListy(QComboBox *c, const QStringList &pozycje)
{
    const QSignalBlocker b(c);
    // The text has to be read before clear(), which empties an editable box. Adding items to an
    // empty box can also make the first one current, so the index is put back to -1, and that
    // clears the text once more. Hence the text is restored last.
    const QString tekst = c->currentText();
    c->clear();
    c->addItems(pozycje);
    c->setCurrentIndex(-1);
    // A box that is not editable has no text of its own to restore and ends with nothing selected.
    if (c->isEditable())
        c->setEditText(tekst);
}

} // namespace

// Links the window and the stage logic in both directions: first the view callbacks through which
// the logic fills the controls, then the signals through which the controls report to the logic.
// The main logic, the alarm part, the controls and the grid's model must exist by now, as all of
// them are used here.
void TONW_EdycjaZlecenia::podlaczEtapy()
{
    // the clients come from the editor's own prepared areas
    m_etapy = std::make_unique<TNW_EdycjaZleceniaEtapy>(*m_logika);

    TNW_EdycjaZleceniaEtapy::Widok &w = m_etapy->widok;
    w.podpisOkna = [this](const QString &t) {
        setWindowTitle(t);
    };
    w.wiadomosc = [this](const QString &t) {
        // Without the blocker, showing a message would raise textChanged and come back to the
        // logic as an edit by the user. The other callbacks that fill stage controls block signals
        // for the same reason.
        const QSignalBlocker b(MsgMemo);
        QString tekst = t;
        // A message may come with CR LF line ends. The memo gets plain line feeds, the form in
        // which toPlainText() later gives the text back.
        tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        MsgMemo->setPlainText(tekst);
    };
    w.tytul = [this](const QString &t) {
        const QSignalBlocker b(TitleComboBox);
        // The index goes first, because setting it to -1 clears the edit text. Without this step
        // an item chosen for the previous stage would stay current behind the new title.
        TitleComboBox->setCurrentIndex(-1);
        TitleComboBox->setEditText(t);
    };
    w.adres = [this](const QString &t) {
        // This also silences editTextChanged, so showing an address does not change the window's
        // caption; the logic sets that through podpisOkna.
        const QSignalBlocker b(AddressComboBox);
        AddressComboBox->setCurrentIndex(-1);
        AddressComboBox->setEditText(t);
    };
    // Separates the box from its list item while the visible address stays. The text is saved
    // first because dropping the index would clear it.
    w.adresBezPozycji = [this] {
        const QSignalBlocker b(AddressComboBox);
        const QString t = AddressComboBox->currentText();
        AddressComboBox->setCurrentIndex(-1);
        AddressComboBox->setEditText(t);
    };
    // An index of 0 or more selects a known client and its own name is shown; t is then unused.
    // With -1 the box shows t as free text that belongs to no item.
    w.klient = [this](int i, const QString &t) {
        const QSignalBlocker b(ClientComboBox);
        ClientComboBox->setCurrentIndex(i);
        if (i < 0)
            ClientComboBox->setEditText(t);
    };
    w.klienci = [this](const QStringList &l) {
        ustawPozycjeListy(ClientComboBox, l);
    };
    w.przyjazd = [this](const QDate &d, const QTime &t) {
        // Both boxes are blocked together because the handler of either reads both. Otherwise
        // setting the date would report the new day with the previous stage's time.
        const QSignalBlocker b1(ArrivalDateEdit), b2(ArrivalTimeEdit);
        ArrivalDateEdit->setDate(d);
        ArrivalTimeEdit->setTime(t);
    };
    w.tolerancja = [this](const QTime &t) {
        const QSignalBlocker b(ToleranceTimeEdit);
        ToleranceTimeEdit->setTime(t);
    };
    w.email = [this](const QString &t) {
        const QSignalBlocker b(EmailComboBox);
        EmailComboBox->setEditText(t);
    };
    w.telefon = [this](const QString &t) {
        const QSignalBlocker b(PhoneNoComboBox);
        PhoneNoComboBox->setEditText(t);
    };
    w.listaEmail = [this](const QStringList &l) {
        ustawListeEtapu(EmailListBox, l);
    };
    w.listaSMS = [this](const QStringList &l) {
        ustawListeEtapu(SMSListBox, l);
    };
    w.zalaczniki = [this](const QStringList &l) {
        ustawListeEtapu(AttachmentsList, l);
    };
    w.podpowiedzi = [this](TNW_EdycjaZleceniaEtapy::Podpowiedzi p, const QStringList &l) {
        using P = TNW_EdycjaZleceniaEtapy::Podpowiedzi;
        if (p == P::Tytuly) {
            // the title box is sorted
            QStringList s = l;
            s.sort(Qt::CaseInsensitive);
            ustawPozycjeListy(TitleComboBox, s);
        } else {
            // E-mails and phone numbers keep the order in which the logic gives them. Whatever is
            // neither titles nor e-mails goes to the phone box, so a new kind of hint would need
            // its own branch here.
            ustawPozycjeListy(p == P::Emaile ? EmailComboBox : PhoneNoComboBox, l);
        }
    };
    // the alarm part of the editor shows a stage's door and temperature alarms; its change
    // handlers change nothing while a stage is being shown
    w.pokazAlarmy = [this](const TNW_CommisionStage &) {
        m_alarmy->PokazAlarmDrzwi();
        m_alarmy->PokazAlarmyTemperatur();
    };
    w.wyczyscAlarmy = [this] {
        m_alarmy->WyczyscAlarmDrzwi();
        m_alarmy->WyczyscAlarmyTemperatur();
    };
    // The flag is read at each call rather than copied, so the alarm handlers notice both the
    // start and the end of a stage being loaded.
    m_alarmy->Wczytywanie = [this] {
        return m_etapy->Wczytywanie;
    };

    // the stage list
    connect(AddStageBtn, &QToolButton::clicked, this, [this] { AddStageBtnClick(); });
    // The remove command is found by its position, as the first action of the grid. An action
    // inserted before it would get this handler instead; the attachment list below works the same
    // way.
    if (!ActivityGrid->actions().isEmpty())
        connect(ActivityGrid->actions().first(), &QAction::triggered, this,
                [this] { ListRemoveStageBarBtnClick(); });
    // The selection model belongs to the grid's present model. Giving the grid another model would
    // replace it, and this connection would then have to be made again.
    connect(ActivityGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                ActivityGridTableViewFocusedRecordChanged(i.isValid() ? i.row() : -1);
            });
    // The grid does not take ownership of a column delegate, so the grid is passed as its parent
    // to have it deleted in time.
    ActivityGrid->setItemDelegateForColumn(
            TCommisionDataSource::kNazwa,
            new TEdytorTypuEtapu(
                    m_logika->TypyEtapow,
                    [this](const QString &n) { m_etapy->TypEtapuZmieniony(n); }, ActivityGrid));
    ActivityGrid->setEditTriggers(QAbstractItemView::DoubleClicked
                                  | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed);
    // The filter reads the grid's viewport and the address box's line edit in its constructor, so
    // that box must already be editable. The window is its parent and deletes it.
    auto *filtr = new TFiltrEtapowOkna(*this);
    // Drops have to be enabled on the viewport itself, the widget the filter watches; otherwise no
    // drag events would reach the filter.
    ActivityGrid->viewport()->setAcceptDrops(true);
    ActivityGrid->viewport()->installEventFilter(filtr);
    AddressComboBox->lineEdit()->installEventFilter(filtr);
    SaveStageBtn->setObjectName(QStringLiteral("SaveStageBtn"));
    connect(SaveStageBtn, &QPushButton::clicked, this, [this] { SaveStageBtnClick(); });

    // the controls of the current stage
    connect(MsgMemo, &QPlainTextEdit::textChanged, this,
            [this] { m_etapy->ZmianaWiadomosci(MsgMemo->toPlainText()); });
    // a title is taken (and remembered) when its editing ends, not at every key
    connect(TitleComboBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { m_etapy->ZmianaTytulu(TitleComboBox->currentText()); });
    // Activated comes only from a choice by the user, so refilling the list or setting the index
    // from code does not report a title.
    connect(TitleComboBox, &QComboBox::activated, this,
            [this](int i) { m_etapy->ZmianaTytulu(TitleComboBox->itemText(i)); });
    // the caption follows the address box also where the maps set its text
    connect(AddressComboBox, &QComboBox::editTextChanged, this,
            [this](const QString &t) { setWindowTitle(t); });
    // textEdited comes only for typing, unlike editTextChanged above, so an address set by code is
    // not reported as typed. The -1 says that no list item stands behind the text; a picked item
    // passes its index below.
    connect(AddressComboBox->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { m_etapy->ZmianaAdresu(t, -1); });
    connect(AddressComboBox, &QComboBox::activated, this,
            [this](int i) { m_etapy->ZmianaAdresu(AddressComboBox->itemText(i), i); });
    // An index of -1 only means that the box was emptied or holds free text, as when the maps
    // clear the client, and is not reported as a change of client.
    connect(ClientComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            m_etapy->ZmianaKlienta(i, ClientComboBox->itemText(i));
    });
    // The arrival is one value split over two boxes, so a change in either sends both.
    connect(ArrivalDateEdit, &QDateEdit::dateChanged, this,
            [this] { m_etapy->ZmianaPrzyjazdu(ArrivalDateEdit->date(), ArrivalTimeEdit->time()); });
    connect(ArrivalTimeEdit, &QTimeEdit::timeChanged, this,
            [this] { m_etapy->ZmianaPrzyjazdu(ArrivalDateEdit->date(), ArrivalTimeEdit->time()); });
    connect(ToleranceTimeEdit, &QTimeEdit::timeChanged, this,
            [this](const QTime &t) { m_etapy->ZmianaTolerancji(t); });
    connect(AddEmailBtn, &QToolButton::clicked, this, [this] { AddEmailBtnClick(); });
    connect(AddSMSBtn, &QToolButton::clicked, this, [this] { AddSMSBtnClick(); });
    connect(RemoveEmailBtn, &QToolButton::clicked, this, [this] { RemoveEmailBtnClick(); });
    connect(RemoveSMSBtn, &QToolButton::clicked, this, [this] { RemoveSMSBtnClick(); });
    // itemClicked comes only from the mouse, so refilling a list for another stage does not
    // overwrite what stands in the edit box.
    connect(EmailListBox, &QListWidget::itemClicked, this, [this] { EmailListBoxClick(); });
    connect(SMSListBox, &QListWidget::itemClicked, this, [this] { SMSListBoxClick(); });
    // the boxes' validation: when their editing ends
    connect(EmailComboBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The row tells the logic which entry the text belongs to; it is -1 when the list has no
        // current entry.
        m_etapy->ZmianaEmaila(EmailListBox->currentRow(), EmailComboBox->currentText());
    });
    connect(PhoneNoComboBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        m_etapy->ZmianaTelefonu(SMSListBox->currentRow(), PhoneNoComboBox->currentText());
    });
    connect(AddAttachementBtn, &QToolButton::clicked, this, [this] { AddAttachementBtnClick(); });
    connect(RemoveAttachmentBtn, &QToolButton::clicked, this,
            [this] { RemoveAttachmentBtnClick(); });
    if (!AttachmentsList->actions().isEmpty())
        connect(AttachmentsList->actions().first(), &QAction::triggered, this,
                [this] { FileRemoveFileBarBtnClick(); });
    connect(LoadTextTemplateBtn, &QToolButton::clicked, this,
            [this] { LoadTextTemplateBtnClick(); });
    connect(SaveTextTemplateBtn, &QToolButton::clicked, this,
            [this] { SaveTextTemplateBtnClick(); });
}

// --- the stage list ---

void TONW_EdycjaZlecenia::AddStageBtnClick()
{
    m_etapy->DodajEtap(ActivityLComboBox->currentText());
}

void TONW_EdycjaZlecenia::ListRemoveStageBarBtnClick()
{
    m_etapy->UsunEtap();
}

// Receives -1 when the grid has no current row, for example after its last stage was removed.
void TONW_EdycjaZlecenia::ActivityGridTableViewFocusedRecordChanged(int wiersz)
{
    m_etapy->FokusZmieniony(wiersz);
}

void TONW_EdycjaZlecenia::ActivityGridTableViewStartDrag()
{
    m_etapy->StartPrzeciagania();
}

bool TONW_EdycjaZlecenia::ActivityGridTableViewDragOver(int wiersz)
{
    return m_etapy->PrzeciaganieNad(wiersz);
}

void TONW_EdycjaZlecenia::ActivityGridTableViewDragDrop(int wiersz)
{
    m_etapy->UpuszczenieNa(wiersz);
}

void TONW_EdycjaZlecenia::SaveStageBtnClick()
{
    m_etapy->ZapiszEtap(PolaEtapu());
}

// Takes a snapshot of the controls as they stand, including a title or client text whose editing
// has not ended yet. Nothing is changed or checked here.
velmo::zlecenia::TPolaEtapu TONW_EdycjaZlecenia::PolaEtapu() const
{
    velmo::zlecenia::TPolaEtapu p;
    p.Wiadomosc = MsgMemo->toPlainText();
    p.Tytul = TitleComboBox->currentText();
    p.Adres = AddressComboBox->currentText();
    p.KlientTekst = ClientComboBox->currentText();
    // a typed text that names no client is no item
    p.KlientIndeks = p.KlientTekst.isEmpty() ? -1 : ClientComboBox->findText(p.KlientTekst);
    p.Dzien = ArrivalDateEdit->date();
    p.Godzina = ArrivalTimeEdit->time();
    p.Tolerancja = ToleranceTimeEdit->time();
    return p;
}

// --- the stage controls ---

void TONW_EdycjaZlecenia::AddressComboBoxKeyPress(int klawisz)
{
    // Qt reports the main key as Return and the one on the number pad as Enter, so both are
    // tested. The filter lets the key go on to the box afterwards.
    if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)
        m_etapy->EnterAdresu(AddressComboBox->currentText());
}

void TONW_EdycjaZlecenia::AddEmailBtnClick()
{
    m_etapy->DodajEmail(EmailComboBox->currentText());
}

void TONW_EdycjaZlecenia::AddSMSBtnClick()
{
    m_etapy->DodajTelefon(PhoneNoComboBox->currentText());
}

void TONW_EdycjaZlecenia::RemoveEmailBtnClick()
{
    m_etapy->UsunEmail(EmailListBox->currentRow());
}

void TONW_EdycjaZlecenia::RemoveSMSBtnClick()
{
    m_etapy->UsunTelefon(SMSListBox->currentRow());
}

// Copies the clicked entry into the edit box. The row stays current, so when the box's editing
// ends, its handler passes this row together with the changed text.
void TONW_EdycjaZlecenia::EmailListBoxClick()
{
    if (QListWidgetItem *i = EmailListBox->currentItem()) {
        const QSignalBlocker b(EmailComboBox);
        EmailComboBox->setEditText(i->text());
    }
}

void TONW_EdycjaZlecenia::SMSListBoxClick()
{
    if (QListWidgetItem *i = SMSListBox->currentItem()) {
        const QSignalBlocker b(PhoneNoComboBox);
        PhoneNoComboBox->setEditText(i->text());
    }
}

void TONW_EdycjaZlecenia::AddAttachementBtnClick()
{
    // Checked before the dialog opens, so that the user is not asked for a file when there is no
    // stage to attach it to.
    if (!m_logika->BiezacyEtap)
        return;
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Dodaj załącznik"),
                                                    velmo::zlecenia::kFiltrZalacznikow);
    // An empty path means that no file was chosen, and the stage is left alone.
    if (!plik.isEmpty())
        m_etapy->DodajZalacznik(plik);
}

void TONW_EdycjaZlecenia::RemoveAttachmentBtnClick()
{
    m_etapy->UsunZalacznik(AttachmentsList->currentRow());
}

void TONW_EdycjaZlecenia::LoadTextTemplateBtnClick()
{
    TOSzablonyOpcjiExt d(this);
    d.UstawRozszerzenie(QStringLiteral("txt"));
    d.UstawKatalog(m_logika->FolderEdycji);
    d.UstawKatalogPredefiniowanych(QStringLiteral("zlecenia"));
    // Mode 0 is used for loading and mode 1 for saving. It is set, like the folders, before
    // exec(), which returns only when the dialog is closed.
    d.Tryb = 0;
    d.exec();
    // Only a result of 1 counts as a chosen template. Anything else gives an empty path, and the
    // message stays as it was.
    const QString plik = d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
    if (!plik.isEmpty())
        m_etapy->WczytajWiadomosc(plik);
}

void TONW_EdycjaZlecenia::SaveTextTemplateBtnClick()
{
    TOSzablonyOpcjiExt d(this);
    d.UstawRozszerzenie(QStringLiteral("txt"));
    d.UstawKatalog(m_logika->FolderEdycji);
    d.UstawKatalogPredefiniowanych(QStringLiteral("zlecenia"));
    d.Tryb = 1;
    d.exec();
    const QString plik = d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
    // The memo's visible text is written, so the template matches what the user sees, with line
    // feeds as line ends.
    if (!plik.isEmpty())
        m_etapy->ZapiszWiadomosc(plik, MsgMemo->toPlainText());
}

void TONW_EdycjaZlecenia::WczytajKlientow()
{
    m_etapy->WczytajKlientow();
}
