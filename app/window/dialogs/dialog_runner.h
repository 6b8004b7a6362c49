// Runs every dialog of one window: any dialog until it is answered, on the screen; the files the
// user chooses; long work behind its progress (where a report goes: report_delivery.h). A close of
// the window while one of its dialogs runs waits until that dialog has ended as Cancel.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/report.h"

struct BackgroundWork;
class QCloseEvent;
class QDialog;
class QObject;
class QWidget;

class DialogRunner {
 public:
  // Every dialog it runs belongs to `window`: parented to it, centred on it, closed with it.
  explicit DialogRunner(QWidget* window);
  // Calls off the work still running for the window, and waits until it has stopped.
  ~DialogRunner();
  DialogRunner(const DialogRunner&) = delete;
  DialogRunner& operator=(const DialogRunner&) = delete;

  // Where a dialog stands: centred on the window, or where the caller moved it; either way
  // moved wholly onto the screen's available area.
  enum class Placement { Centred, AsPlaced };

  // Runs a dialog until it is answered, with no window but the dialog taking input meanwhile
  // (a close still reaches every window). A dialog whose window is lost counts as rejected; so
  // does every dialog once the program ends or while its window's close waits. Its result.
  int RunDialog(QDialog& dialog, Placement placement = Placement::Centred);

  // Runs `work` on a thread of its own while the window stays painted and takes no input; after
  // half a second a progress dialog with `label` offers Cancel. False when the user cancelled,
  // the window closed or the program ended: the work is then called off (WorkCalledOff), so it
  // must own what it uses, and stops at its next page.
  bool WaitFor(const std::string& label, std::function<void()> work);

  // Asks where to save a file: the save dialog in the folder this window last saved to or was
  // given (setSaveFolder; at first the documents folder) with the suggested name (or in the
  // suggested path's folder), the file types as Qt's name filters; the chosen path, ending in the
  // suffix of one of the types (the chosen one's when the name has none), or nullopt when the user
  // cancels.
  std::optional<QString> AskForSaveFile(const QString& title, const QString& suggested_name,
                                        const QStringList& filters);
  // Where the next save dialog starts, as if the last file had been saved there: the folder of
  // the document the window has just opened or saved.
  void setSaveFolder(const QString& folder) { save_folder_ = folder; }
  // Asks which file to open: the open dialog in `folder` (empty: the documents folder), the file
  // types as Qt's name filters; the chosen path, or nullopt when the user cancels.
  std::optional<QString> AskForOpenFile(const QString& title, const QString& folder,
                                        const QStringList& filters);

  QWidget* window() const { return window_; }
  // The newest dialog of this window still running, else null.
  QDialog* openDialog() const;

  // For the start of a window's close handling: while a dialog of `window` (or of a window it
  // owns) runs, the close is ignored, every such dialog ends as Cancel, and the window is closed
  // again once they have all gone. True when the close was held so.
  static bool HoldClose(QWidget& window, QCloseEvent& event);
  // Held by a window's close handling while it asks whether the window may close: a close of the
  // window meanwhile, by its close button or by the program, is that question's Cancel, and the
  // window stays. Without it the windowing system would take the window away from under its
  // question, which Qt lets pass while an earlier close of the window is being handled.
  class AskingOnClose {
   public:
    explicit AskingOnClose(QWidget& window);
    ~AskingOnClose();
    AskingOnClose(const AskingOnClose&) = delete;
    AskingOnClose& operator=(const AskingOnClose&) = delete;

   private:
    std::unique_ptr<QObject> guard_;
  };
  // Ends the program: every running dialog ends as Cancel, every later one at once, and the
  // event loops are left.
  static void EndProgram();

 private:
  QWidget* window_;
  QString save_folder_;  // where the last file was saved from this window
  std::vector<std::shared_ptr<BackgroundWork>> works_;  // started and maybe still running
};
