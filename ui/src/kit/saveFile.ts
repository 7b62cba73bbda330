// Hands a finished file to the user: the web view's save picker when it has one, else a download
// (which the desktop host turns into its own save dialog).

// WebKit may read the blob address after the click returns; it is released only later.
export const REVOKE_DELAY_MS = 60_000;

interface PickerWindow {
  showSaveFilePicker?: (options: {
    suggestedName: string;
    types: { description: string; accept: Record<string, string[]> }[];
  }) => Promise<{ createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }> }>;
}

function download(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.style.display = "none";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), REVOKE_DELAY_MS);
}

export async function saveFile(blob: Blob, fileName: string, mimeType: string, extension: string): Promise<void> {
  const picker = (window as unknown as PickerWindow).showSaveFilePicker;
  if (typeof picker === "function") {
    try {
      const handle = await picker.call(window, {
        suggestedName: fileName,
        types: [{ description: "Document", accept: { [mimeType]: [`.${extension}`] } }],
      });
      const writable = await handle.createWritable();
      await writable.write(blob);
      await writable.close();
      return;
    } catch (err) {
      if ((err as { name?: unknown } | null)?.name === "AbortError") return;
    }
  }
  download(blob, fileName);
}
