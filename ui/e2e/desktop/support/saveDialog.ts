// The save dialog the desktop program opens for a download (GTK's own file chooser on a desktop
// without a portal), driven like a user: its name entry read through the X selection, a folder
// typed before the suggested name, Enter to save or Escape to cancel.
import { mkdtemp, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { DesktopSession } from "./desktopSession";
import type { WindowInfo } from "./desktopDriver";
import { eventually } from "./waits";

export const SAVE_DIALOG_TITLE = "Save file";
// A download may take a while to reach the dialog on a loaded machine, and a workbook to be written.
const DIALOG_TIMEOUT_MS = 60_000;
const FILE_TIMEOUT_MS = 60_000;

/** A new, empty folder to save into. */
export const freshFolder = (prefix: string) => mkdtemp(join(tmpdir(), `${prefix}-`));

async function dialogWindows(session: DesktopSession): Promise<WindowInfo[]> {
  let ids: string[];
  try {
    ids = (await session.exec("xdotool", ["search", "--onlyvisible", "--name", `^${SAVE_DIALOG_TITLE}$`])).split("\n").filter(Boolean);
  } catch {
    return [];
  }
  const windows: WindowInfo[] = [];
  for (const id of ids) {
    try {
      const shell = await session.exec("xdotool", ["getwindowgeometry", "--shell", id]);
      const value = (key: string) => Number(new RegExp(`${key}=(\\d+)`).exec(shell)?.[1] ?? 0);
      windows.push({ id, name: SAVE_DIALOG_TITLE, x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") });
    } catch {
      // closed between the search and the question
    }
  }
  return windows.filter((w) => w.width > 1 && w.height > 1);
}

export interface SaveDialog {
  window: WindowInfo;
  /** The whole text of the name entry (selected all, read from the X primary selection). */
  suggestedName(): Promise<string>;
  /** Types the folder before the suggested name, presses Enter and answers the saved file's path. */
  saveInto(folder: string): Promise<string>;
  /** Escape: the dialog closes and nothing is saved. */
  cancel(): Promise<void>;
}

/** Waits for the program's save dialog and gives it the keyboard. */
export async function waitForSaveDialog(session: DesktopSession): Promise<SaveDialog> {
  const window = await eventually(
    async () => (await dialogWindows(session)).sort((a, b) => b.width * b.height - a.width * a.height)[0],
    `the "${SAVE_DIALOG_TITLE}" dialog`,
    DIALOG_TIMEOUT_MS,
  );
  const xdotool = (...args: string[]) => session.exec("xdotool", args);
  const focus = async () => {
    // No window manager here: the keyboard goes where the focus is set, the pointer kept over the
    // dialog. (A synced move to where the pointer already is would wait for a motion that never comes.)
    await xdotool("mousemove", String(window.x + Math.floor(window.width / 2)), String(window.y + 10));
    await xdotool("windowfocus", window.id);
  };
  const closed = () => eventually(async () => (await dialogWindows(session)).every((w) => w.id !== window.id), "the save dialog to close", DIALOG_TIMEOUT_MS);
  // The dialog maps before its name entry holds the suggestion.
  const name = await eventually(
    async () => {
      await focus();
      await xdotool("key", "ctrl+a");
      try {
        const text = (await session.exec("xclip", ["-o", "-selection", "primary"])).trim();
        return text || undefined;
      } catch {
        return undefined;
      }
    },
    "the suggested name in the save dialog",
    DIALOG_TIMEOUT_MS,
  );

  return {
    window,
    suggestedName: async () => name,
    saveInto: async (folder) => {
      await focus();
      await xdotool("key", "Home");
      await xdotool("type", "--delay", "40", `${folder}/`);
      await xdotool("key", "Return");
      await closed();
      return waitForFile(join(folder, name));
    },
    cancel: async () => {
      await focus();
      await xdotool("key", "Escape");
      await closed();
    },
  };
}

/** Waits until the file exists and its size holds still between two looks; answers its path. */
export async function waitForFile(path: string): Promise<string> {
  let last = -1;
  await eventually(
    async () => {
      const size = await stat(path).then(
        (s) => s.size,
        () => -1,
      );
      const settled = size > 0 && size === last;
      last = size;
      return settled;
    },
    `the saved file ${path}`,
    FILE_TIMEOUT_MS,
  );
  return path;
}
