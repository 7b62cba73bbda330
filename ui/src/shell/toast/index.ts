export { toast, dismissToast, toastsAtom, toastTitle, type ToastEntry, type ToastKind } from "./toastStore";
export { ToastViewport } from "./ToastViewport";
