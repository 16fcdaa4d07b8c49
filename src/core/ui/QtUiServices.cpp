#include "core/ui/QtUiServices.h"

#include "core/ui/LoginHaslo.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/PotwPPI.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace velmo {

QtUiServices::QtUiServices() = default;

QtUiServices::~QtUiServices()
{
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

QString QtUiServices::displayText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

void QtUiServices::showMessage(const QString &text, const QString &caption, MessageKind kind)
{
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                   : kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Plain     ? QMessageBox::NoIcon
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
    return box.clickedButton() == yes;
}

std::optional<QString> QtUiServices::askPin()
{
    TOPotwPPI prompt;
    prompt.exec();
    if (!prompt.Potwierdzono)
        return std::nullopt;
    return prompt.Edit1->text();
}

std::optional<LoginAnswer> QtUiServices::askLogin(const QString &login)
{
    TOLoginHaslo dlg;
    dlg.Edit1->setText(login);
    dlg.exec();
    // the caller reads what was typed however the window was closed
    return LoginAnswer{dlg.Edit1->text(), dlg.Edit2->text()};
}

TOPasekPostepu *QtUiServices::progressWindow()
{
    if (OPasekPostepu && OPasekPostepu != m_ownProgress.get())
        return OPasekPostepu;
    if (!m_ownProgress)
        m_ownProgress = std::make_unique<TOPasekPostepu>();
    return m_ownProgress.get();
}

void QtUiServices::progressShow(const QString &label, int steps) { progressWindow()->Pokaz(label, steps); }

void QtUiServices::progressStep(int n) { progressWindow()->Krok(n); }

void QtUiServices::progressHide() { progressWindow()->Ukryj(); }

QString QtUiServices::chooseFolder(const QString &title, const QString &start, bool allowNewFolder)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog;
    if (!allowNewFolder)
        options |= QFileDialog::ReadOnly; // no way to make a folder
    return QFileDialog::getExistingDirectory(nullptr, title, start, options);
}

QString QtUiServices::chooseSaveFile(const QString &title, const QString &filter,
                                     const QString &defaultSuffix)
{
    QFileDialog dlg(nullptr, title, QString(), filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(defaultSuffix);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString QtUiServices::chooseOpenFile(const QString &title, const QString &filter)
{
    QFileDialog dlg(nullptr, title, QString(), filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

bool QtUiServices::choosePrinter()
{
    QPrintDialog dlg(static_cast<QPrinter *>(printer()));
    dlg.setWindowTitle(QStringLiteral("Ustawienia wydruku"));
    return dlg.exec() == QDialog::Accepted;
}

QPagedPaintDevice *QtUiServices::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

bool QtUiServices::openDocument(const QString &pathOrUrl)
{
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

void QtUiServices::beep()
{
    QApplication::beep();
}

} // namespace velmo
