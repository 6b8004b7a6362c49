// The program's host on Qt: the window's fields and note line, the prompt and message dialogs,
// the choice of where a report goes.
#include "app/window/qt_host.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>

#include "app/messages.h"
#include "app/window/input_dialog.h"
#include "app/window/lost_window_watch.h"
#include "app/window/print_service.h"
#include "app/window/report_output.h"
#include "entry/prompt_texts.h"

// While a prompt waits, the window takes no input: no click, key or shortcut reaches anything
// but the prompt. Closing the window still does, so that the program can be left at any time.
class PromptGuard : public QObject {
 public:
  explicit PromptGuard(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~PromptGuard() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsInput(event->type())) {
      return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
      return widget->window() != dialog_;
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
      return window != dialog_->windowHandle();
    }
    // Shortcuts and actions: only those of the prompt.
    return event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride;
  }

 private:
  static bool IsInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

  QWidget* dialog_;
};

namespace {

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

QtHost::QtHost(const WindowParts& window) : window_(window) {
  RejectEveryDialogWhoseWindowIsLost();
}

QtHost::~QtHost() = default;

QWidget* QtHost::openDialog() const {
  return open_.data();
}

int QtHost::RunDialog(QDialog& dialog) {
  if (ending_) {
    return QDialog::Rejected;
  }
  // Not modal to Qt, which would drop the window's close request: the guard keeps every other
  // input away instead.
  dialog.setWindowModality(Qt::NonModal);
  const PromptGuard guard(&dialog);
  open_ = &dialog;
  // A loop of its own rather than exec(): it ends on the dialog's finished signal, which a
  // dialog whose window was lost still sends, and on the program's end.
  QEventLoop loop;
  const QMetaObject::Connection finished =
      QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  dialog.activateWindow();
  loop.exec(QEventLoop::DialogExec);
  QObject::disconnect(finished);
  dialog.hide();
  open_ = nullptr;
  return dialog.result();
}

void QtHost::Place(QWidget& dialog, bool key_prompt) {
  const int placing = ++placing_;
  const int shift = window_.panel_shift ? window_.panel_shift() : 0;
  if (key_prompt) {
    dialog.move(window_.window->mapToGlobal(window_.key_prompt_place + QPoint(0, shift)));
    return;
  }
  // Centred across the window, its bottom edge above the panel's top.
  const int prompt_bottom = window_.prompt_bottom + shift;
  const QSize size = dialog.sizeHint();
  const QPoint local((window_.window->width() - size.width()) / 2,
                     std::max(0, prompt_bottom - size.height() - 8));
  dialog.move(window_.window->mapToGlobal(local));
  // Under a window manager the title bar comes on top of that; once the frame is known, the
  // whole frame is lifted above the panel.
  const int panel_top = window_.window->mapToGlobal(QPoint(0, prompt_bottom)).y();
  QPointer<QWidget> shown(&dialog);
  const auto lift = [this, shown, panel_top, placing] {
    if (shown && shown->isVisible() && placing == placing_ &&
        shown->frameGeometry().bottom() >= panel_top) {
      shown->move(shown->pos() - QPoint(0, shown->frameGeometry().bottom() - panel_top + 1));
    }
  };
  QTimer::singleShot(0, &dialog, lift);
  QTimer::singleShot(100, &dialog, lift);
}

int QtHost::Ask(const Prompt& prompt, bool last_section_button) {
  if (ending_) {
    return QDialog::Rejected;
  }
  if (!prompt_ || WindowWasLost(prompt_.get())) {
    prompt_ = std::make_unique<InputDialog>(window_.window);
    prompt_->setSmallWidth(window_.key_prompt_width);
  }
  QStringList pieces;
  for (const std::string& piece : prompt::PromptPieces(prompt.text)) {
    pieces << ToQ(piece);
  }
  const QString title = prompt.title.empty() ? window_.window->windowTitle() : ToQ(prompt.title);
  prompt_->prepare(title, pieces, ToQ(prompt.offered), prompt.key_prompt,
                   last_section_button ? ToQ(prompt::kShowLastSection) : QString(),
                   last_section_button ? ToQ(prompt::kShowLastSectionTip) : QString());
  Place(*prompt_, prompt.key_prompt);
  return RunDialog(*prompt_);
}

std::optional<std::string> QtHost::InputBox(const Prompt& prompt) {
  if (Ask(prompt, false) != QDialog::Accepted) {
    return std::nullopt;
  }
  return prompt_->reply().toStdString();
}

KeyAnswer QtHost::AskForKey(const Prompt& prompt) {
  return Ask(prompt, true) == InputDialog::LastSection ? KeyAnswer::Last : KeyAnswer::Next;
}

void QtHost::SetText(TextField which, const std::string& text) {
  QLineEdit* edit = window_.fields[FieldSlot(which)];
  edit->setText(ToQ(text));
  // Show the start of a text that is wider than its field.
  edit->setCursorPosition(0);
  // The command goes on straight into the next prompt; the user must see the value meanwhile.
  edit->repaint();
}

std::string QtHost::GetText(TextField which) {
  return window_.fields[FieldSlot(which)]->text().toStdString();
}

void QtHost::ShowMessage(const std::string& text) {
  if (ending_) {
    return;
  }
  if (!message_ || WindowWasLost(message_.get())) {
    message_ = std::make_unique<QMessageBox>(QMessageBox::Warning, window_.window->windowTitle(),
                                             QString(), QMessageBox::Ok, window_.window);
  }
  message_->setText(ToQ(text));
  message_->adjustSize();
  Place(*message_, false);
  RunDialog(*message_);
}

void QtHost::ShowNote(const std::string& text) {
  if (window_.note != nullptr) {
    window_.note->setText(ToQ(text));
    window_.note->repaint();
  }
}

void QtHost::ShowCase(const std::string& text) {
  if (case_shown_) {
    case_shown_(text);
  }
}

void QtHost::ShowCalculation(const CalcRecord& record, int shown_section) {
  if (calculation_shown_) {
    calculation_shown_(record, shown_section);
  }
}

Delivery QtHost::DeliverReport(const Report& report) {
  // A printer that cannot take the job is told, and the question for a PDF file asked, before
  // anything is laid out.
  auto check = std::make_shared<PrinterCheck>();
  if (!WaitFor(message::CheckingPrinter(), [check] { *check = CheckDefaultPrinter(); })) {
    return Delivery::Declined();
  }
  if (check->unresponsive) {
    return Delivery::Failed(message::ServiceUnresponsive(check->server, kServiceWaitSeconds));
  }
  if (check->found && check->stopped) {
    return Delivery::Failed(message::PrinterStopped(check->name));
  }
  if (check->found && !check->accepting) {
    return Delivery::Failed(message::PrinterNotAccepting(check->name));
  }
  if (check->found) {
    return SendToPrinter(report, check->name);
  }
  const std::optional<QString> file = AskForPdfFile(report);
  if (!file) {
    return Delivery::Declined();
  }
  return SaveReportPdf(report, *file);
}

Delivery QtHost::SendToPrinter(const Report& report, const std::string& printer) {
  auto pdf = std::make_shared<const ReportPdf>(ReportPdfBytes(report));
  auto submitted = std::make_shared<SubmitResult>();
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  const bool done = WaitFor(message::SendingReport(printer), [=, title = report.title] {
    *submitted = SubmitPdf(
        printer,
        std::string_view(pdf->bytes.constData(), static_cast<std::size_t>(pdf->bytes.size())),
        title);
    // Cancelled while it went: the job that got through is taken back.
    if (*cancelled && submitted->ok()) {
      CancelJob(printer, submitted->job);
    }
  });
  if (!done) {
    *cancelled = true;
    return Delivery::Declined();
  }
  switch (submitted->failure) {
    case SubmitFailure::None:
      break;
    case SubmitFailure::Unresponsive:
      return Delivery::Failed(message::ServiceUnresponsive(PrintServerName(), kServiceWaitSeconds));
    case SubmitFailure::ServiceGone:
      return Delivery::Failed(message::ServiceGone(printer));
    case SubmitFailure::PrinterGone:
      return Delivery::Failed(message::PrinterGone(printer));
    case SubmitFailure::Refused:
      return Delivery::Failed(message::JobRefused(printer, submitted->error));
  }
  Delivery sent;
  sent.printer = printer;
  sent.job = submitted->job;
  sent.pages = pdf->pages;
  return sent;
}

bool QtHost::WaitFor(const std::string& label, std::function<void()> work) {
  if (ending_) {
    return false;
  }
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread([finished, work = std::move(work)] {
    work();
    *finished = true;
  }).detach();

  QProgressDialog progress(ToQ(label), QStringLiteral("取消"), 0, 0, window_.window);
  progress.setWindowTitle(window_.window->windowTitle());
  progress.setWindowModality(Qt::NonModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(std::numeric_limits<int>::max());  // shown by the timer below
  progress.hide();
  const PromptGuard guard(&progress);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  QEventLoop loop;
  bool cancelled = false;
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  QObject::connect(&progress, &QDialog::finished, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (*finished || ending_ || progress.wasCanceled()) {
      cancelled = cancelled || progress.wasCanceled();
      loop.quit();
    }
  });
  poll.start(10);
  QTimer::singleShot(500, &progress, [&] {
    if (!*finished) {
      Place(progress, false);
      progress.show();
    }
  });
  loop.exec();
  QApplication::restoreOverrideCursor();
  progress.hide();
  return *finished && !cancelled && !ending_;
}

void QtHost::End() {
  ending_ = true;
  if (open_) {
    open_->reject();
  }
  // exit() rather than quit(): quit() can be refused by a window's close handling. It leaves a
  // prompt's event loop too; the command then runs out through prompts that return at once.
  QApplication::exit(0);
}

namespace {

// Where file dialogs start when the user has chosen no folder yet.
QString DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(folder).exists() ? folder : QDir::homePath();
}

}  // namespace

std::optional<QString> QtHost::AskForSaveFile(const QString& title, const QString& suggested_name,
                                              const QStringList& filters) {
  const QString folder =
      save_folder_.isEmpty() || !QDir(save_folder_).exists() ? DocumentsFolder() : save_folder_;
  // Qt's own dialog, whose window the program can watch like any other.
  QFileDialog dialog(window_.window, title, QDir(folder).filePath(suggested_name));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  dialog.selectFile(QDir(folder).filePath(suggested_name));
  if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  QString path = dialog.selectedFiles().constFirst();
  const QString filter = dialog.selectedNameFilter();
  // "PDF 文件 (*.pdf)": a name without the suffix of any offered type gets the chosen one's.
  const auto suffix_of = [](const QString& type) {
    const int star = type.indexOf(QStringLiteral("*."));
    return star < 0 ? QString() : type.mid(star + 1).section(QLatin1Char(')'), 0, 0);
  };
  const bool has_suffix = std::any_of(filters.begin(), filters.end(), [&](const QString& type) {
    return !suffix_of(type).isEmpty() && path.endsWith(suffix_of(type), Qt::CaseInsensitive);
  });
  if (!has_suffix) {
    path += suffix_of(filter);
  }
  save_folder_ = QFileInfo(path).absolutePath();
  return path;
}

std::optional<QString> QtHost::AskForOpenFile(const QString& title, const QString& folder,
                                              const QStringList& filters) {
  const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : DocumentsFolder();
  QFileDialog dialog(window_.window, title, start);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtHost::AskForPdfFile(const Report& report) {
  QMessageBox question(QMessageBox::Question, QStringLiteral("打印"),
                       ToQ(message::NoPrinterQuestion(report.noun)),
                       QMessageBox::Yes | QMessageBox::No, window_.window);
  question.setDefaultButton(QMessageBox::Yes);
  Place(question, false);
  if (RunDialog(question) != QMessageBox::Yes) {
    return std::nullopt;
  }
  return AskForSaveFile(ToQ(message::SaveReportTitle(report.noun)), ToQ(report.title + ".pdf"),
                        {QStringLiteral("PDF 文件 (*.pdf)")});
}
