import { FileArchive, FileCodeCorner, FileHeadphone, FileImage, FilePlay, FileQuestionMark, FileSpreadsheet, FileText, type LucideIcon } from "lucide-react";
import { fileFamily } from "../../../kit/fileKind";
import { FILE_FAMILY_STYLES, type FileFamilyStyle } from "../../../kit/fileKindStyle";

const ICONS: Record<FileFamilyStyle["icon"], LucideIcon> = {
  "file-text": FileText,
  "file-spreadsheet": FileSpreadsheet,
  "file-play": FilePlay,
  "file-headphone": FileHeadphone,
  "file-image": FileImage,
  "file-archive": FileArchive,
  "file-code-corner": FileCodeCorner,
  "file-question-mark": FileQuestionMark,
};

interface Props {
  mime?: string | null;
  filename?: string | null;
  size?: number;
  withLabel?: boolean;
}

export function MimeIcon({ mime, filename, size = 32, withLabel = false }: Props) {
  const family = FILE_FAMILY_STYLES[fileFamily(filename, mime)];
  const Icon = ICONS[family.icon];
  return (
    <span style={{ display: "inline-flex", flexDirection: "column", alignItems: "center", gap: 4 }} data-family={family.label}>
      <span style={{ width: size, height: size, borderRadius: Math.max(4, size * 0.2), background: family.bg, color: family.fg, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
        <Icon size={size / 2} />
      </span>
      {withLabel && size >= 40 && <span style={{ fontSize: Math.max(7, size * 0.16), fontWeight: 700, color: family.fg, letterSpacing: ".04em" }}>{family.label}</span>}
    </span>
  );
}
