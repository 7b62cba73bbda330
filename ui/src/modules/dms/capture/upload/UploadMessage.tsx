// Why the chosen file was refused or its upload failed, kept in view until the next try.
import { COLOURS } from "../../../../kit/tokens";

export function UploadMessage({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <p role="alert" style={{ margin: "12px 0 0", padding: "8px 12px", borderRadius: 8, background: COLOURS.dangerSurface, color: COLOURS.danger, fontSize: 13, fontWeight: 600 }}>
      {text}
    </p>
  );
}
