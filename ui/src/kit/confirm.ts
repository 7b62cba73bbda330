// One awaitable confirmation at a time for the main window, answered by the ConfirmDialog drawn
// once at the window's level: the program's own dialog in the UI language, never the web view's.

export interface ConfirmOptions {
  title: string;
  message?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  /** The action destroys something: the confirm button says so in red. */
  danger?: boolean;
}

/** Yes, no, or the dialog was closed (Escape, the backdrop) without either. */
export type ConfirmAnswer = "yes" | "no" | "dismissed";

export interface ConfirmRequest extends ConfirmOptions {
  answer: (answer: ConfirmAnswer) => void;
}

let pending: ConfirmRequest | null = null;
const listeners = new Set<() => void>();

const publish = (next: ConfirmRequest | null) => {
  pending = next;
  listeners.forEach((listener) => listener());
};

export function subscribeConfirm(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const pendingConfirm = (): ConfirmRequest | null => pending;

/** Asks the user, telling a closed dialog from a no. A newer question dismisses the one it replaces. */
export function askChoice(options: ConfirmOptions): Promise<ConfirmAnswer> {
  pending?.answer("dismissed");
  return new Promise<ConfirmAnswer>((resolve) => {
    const request: ConfirmRequest = {
      ...options,
      answer: (answer) => {
        if (pending === request) publish(null);
        resolve(answer);
      },
    };
    publish(request);
  });
}

/** Asks the user; resolves true for yes, false for no or a closed dialog. */
export async function askConfirm(options: ConfirmOptions): Promise<boolean> {
  return (await askChoice(options)) === "yes";
}

export function answerConfirm(answer: ConfirmAnswer): void {
  pending?.answer(answer);
}
