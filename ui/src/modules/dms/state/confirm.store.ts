// One awaitable confirmation slot for the document pages, answered by the dialog in their layout.
import { appStore, atom } from "../../../shell/state/jotai";

export interface ConfirmOptions {
  title: string;
  message?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  danger?: boolean;
}

export interface ConfirmRequest extends ConfirmOptions {
  answer: (confirmed: boolean) => void;
}

export const confirmRequestAtom = atom<ConfirmRequest | null>(null);

export function askConfirm(options: ConfirmOptions): Promise<boolean> {
  // A request that takes the slot first answers the one it replaces: nobody waits forever.
  appStore.get(confirmRequestAtom)?.answer(false);
  return new Promise<boolean>((resolve) => {
    const request: ConfirmRequest = {
      ...options,
      answer: (confirmed) => {
        if (appStore.get(confirmRequestAtom) === request) appStore.set(confirmRequestAtom, null);
        resolve(confirmed);
      },
    };
    appStore.set(confirmRequestAtom, request);
  });
}

export function resolveConfirm(confirmed: boolean): void {
  appStore.get(confirmRequestAtom)?.answer(confirmed);
}
