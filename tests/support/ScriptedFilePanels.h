// The scripted file panels: the paths that open, save and folder panels and the
// file-name prompt of units will choose are queued before the code under test runs;
// every request is recorded, and a panel that finds nothing queued fails the test.
#pragma once

#include "base/FilePanels.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedFilePanels {
  public:
    // What one panel was asked to show.
    struct Request {
        std::string kind; // "open", "save", "folder" or "prompt"
        std::string prompt;
        std::string name;
        std::string folder;
        std::vector<std::string> types; // descriptions of the type pop-up
        int shown = 0;                  // the row of the type shown at first
        int mode = 0;
        long fileKind = 0;
    };

    // Installs the script as the panel handlers and the file-name prompt; the
    // destructor puts back the ones that were there before.
    ScriptedFilePanels();
    ~ScriptedFilePanels();
    ScriptedFilePanels(const ScriptedFilePanels&) = delete;
    ScriptedFilePanels& operator=(const ScriptedFilePanels&) = delete;

    // The next panel chooses path (with the type pop-up at typeIndex).
    void Choose(const std::string& path, int typeIndex = 0) { answers.push_back({true, path, typeIndex}); }
    // The next panel chooses path with the type pop-up at the format kind, wherever the
    // panel lists it.
    void ChooseKind(const std::string& path, long kind) { answers.push_back({true, path, 0, kind}); }
    // The next panel is cancelled.
    void Cancel() { answers.push_back({false, {}, 0}); }
    // The next file-name prompt answers result (0 or -1 cancel) with path.
    void PromptAnswer(const std::string& path, int result) { answers.push_back({result > 0, path, result}); }
    // The panel queued last runs action while it is open, before it answers: another
    // program at work while the person looks at the panel.
    void WhileOpen(std::function<void()> action) { answers.back().whileOpen = std::move(action); }

    const std::vector<Request>& Requests() const { return requests; }
    size_t Pending() const { return answers.size(); }

  private:
    struct Answer {
        bool accepted;
        std::string path;
        int value;
        long kind = 0; // the type chosen by its kind, when not 0
        std::function<void()> whileOpen = nullptr;
    };
    static ScriptedFilePanels* current;
    bool Take(Request request, Answer& answer);
    static int FilePanel(const struct FILEPANELREQUEST& request, char* path, size_t size, int* chosenType);
    static int FolderPanel(const char* prompt, const char* folder, char* chosen, size_t size);
    static int Prompt(const char* what, char* name, int nameSize, int mode, long kind);

    ScriptedFilePanels* outer;
    FilePanelHandlers panelsBefore;
    int (*promptBefore)(const char* what, char* name, int nameSize, int mode, long kind);
    std::deque<Answer> answers;
    std::vector<Request> requests;
};
