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

export interface ConfirmRequest extends ConfirmOptions {
  answer: (confirmed: boolean) => void;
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

/** Asks the user; resolves true for yes. A newer question answers the one it replaces with no. */
export function askConfirm(options: ConfirmOptions): Promise<boolean> {
  pending?.answer(false);
  return new Promise<boolean>((resolve) => {
    const request: ConfirmRequest = {
      ...options,
      answer: (confirmed) => {
        if (pending === request) publish(null);
        resolve(confirmed);
      },
    };
    publish(request);
  });
}

export function answerConfirm(confirmed: boolean): void {
  pending?.answer(confirmed);
}
