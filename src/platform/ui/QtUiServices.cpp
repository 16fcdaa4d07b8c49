/*
 * Shows the program's questions, messages and progress as Qt dialogs. The questions block until
 * answered and hand back the answer, with a cancelled PIN or login as nullopt. Progress is one
 * dialog kept between runs: progressShow creates or resets it, progressStep advances it and
 * progressHide only hides it. Showing and stepping pump the event loop, so queued events can run
 * inside those calls. The destructor removes the dialog and the wait cursor set here.
 */
#include "platform/ui/QtUiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

namespace velmo {

QtUiServices::QtUiServices() = default;

QtUiServices::~QtUiServices()
{
    // The dialog is created without a parent, so it is deleted here; the QPointer reads null if it
    // was destroyed earlier.
    if (m_progress)
        delete m_progress.data();
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

QString QtUiServices::displayText(const QString &text)
{
    QString t = text;
    // CRLF goes first: replacing single CRs before it would turn one break into two LFs.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

void QtUiServices::showMessage(const QString &text, const QString &caption, MessageKind kind)
{
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                   : kind == MessageKind::Error     ? QMessageBox::Critical
                                                                    : QMessageBox::Warning;
    QMessageBox box(icon, caption, displayText(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

bool QtUiServices::askYesNo(const QString &question, const QString &caption)
{
    QMessageBox box(QMessageBox::Warning, caption, displayText(question));
    QPushButton *yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Escape maps to the No button, so closing the box unanswered counts as no.
    return box.clickedButton() == yes;
}

std::optional<QString> QtUiServices::askPin()
{
    bool ok = false;
    const QString pin = QInputDialog::getText(nullptr, QStringLiteral("PIN"), QStringLiteral("Podaj PIN:"),
                                              QLineEdit::Password, QString(), &ok);
    // An empty PIN confirmed with OK is still an answer; only a cancel gives nullopt.
    if (!ok)
        return std::nullopt;
    return pin;
}

std::optional<LoginAnswer> QtUiServices::askLogin(const QString &login)
{
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Logowanie"));
    auto *form = new QFormLayout(&dlg);
    auto *user = new QLineEdit(login, &dlg);
    auto *pass = new QLineEdit(&dlg);
    pass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Login:"), user);
    form->addRow(QStringLiteral("Hasło:"), pass);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // The fields are children of dlg and die with it, so their texts are taken out here, as typed.
    return LoginAnswer{user->text(), pass->text()};
}

void QtUiServices::progressShow(const QString &label, int steps)
{
    if (!m_progress) {
        m_progress = new QProgressDialog();
        m_progress->setCancelButton(nullptr);
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setMinimumDuration(0);
        // Without these two the dialog would reset and hide itself on reaching the maximum, before
        // progressHide is called.
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    m_progressValue = 0;
    m_progress->setLabelText(label);
    // A count of 0 or less gives the range 0 to 0, which Qt draws as a busy bar without a
    // percentage.
    m_progress->setRange(0, steps > 0 ? steps : 0);
    m_progress->setValue(0);
    m_progress->show();
    QApplication::processEvents();
}

void QtUiServices::progressStep(int n)
{
    if (!m_progress)
        return;
    m_progressValue += n;
    // With 10 steps, 8 done and n of 5, the counter becomes 13 and the bar stops at 10.
    if (m_progress->maximum() > 0)
        m_progress->setValue(std::min(m_progressValue, m_progress->maximum()));
    QApplication::processEvents();
}

void QtUiServices::progressHide()
{
    if (m_progress)
        m_progress->hide();
}

QString QtUiServices::chooseFolder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr, title, start);
}

bool QtUiServices::openDocument(const QString &pathOrUrl)
{
    // An existing path wins over reading the text as a URL.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl)
                                                  : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void QtUiServices::setBusyCursor(bool busy)
{
    // one cursor value, not a stack: repeated "on" calls need one "off"
    if (busy) {
        if (!m_cursorSet)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    } else if (m_cursorSet) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

} // namespace velmo
