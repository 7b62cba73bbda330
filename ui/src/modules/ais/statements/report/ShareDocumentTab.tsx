import { Download, FileSpreadsheet, FileText, FileType, Loader2, Send } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { formatDateHeading, formatLongDate, isoDay } from "../../../../kit/dates";
import { saveFile } from "../../../../kit/saveFile";
import { fromPress } from "../../../../shell/api";
import { fileToLibraryAtom, uploadFailureText, uploadWrite } from "../../../dms";
import { REPORT_FORMATS, type ReportFormatId } from "../files/reportFormats";
import { buildReportFile } from "./buildReportFile";
import { makeReportThumbnails } from "./makeReportThumbnails";
import { reportContext, reportFileBase, rowCount, sectionCount, type ReportContext } from "./reportValues";
import { reportUploadForm } from "./reportUploadForm";
import type { Statement } from "./statementTypes";
import { Named } from "../../../../kit/Isolate";

const SENT_MS = 5000;
const ICONS = { PDF: FileText, Excel: FileSpreadsheet, Word: FileType } as const;

function useReportContext(statement: Statement): ReportContext {
  const { t, i18n } = useTranslation("ais");
  const company = useAtomValue(currentCompanyAtom);
  const period = statement.month
    ? formatDateHeading(isoDay({ year: statement.fiscal_year, month: statement.month, day: 1 }), i18n.language, "month")
    : t("statements.exportTab.annual", { year: statement.fiscal_year });
  const generatedOn = formatLongDate(statement.generated_at, i18n.language, "dayFull");
  return reportContext(statement, company, { period, generatedOn, generatedLine: t("statements.generatedOn", { date: generatedOn }) });
}

export interface ShareDocumentTabProps {
  statement?: Statement | null;
  /** Runs after a successful filing, to reload the library's list. */
  onFiled?: () => void;
}

export function ShareDocumentTab({ statement, onFiled }: ShareDocumentTabProps) {
  if (!statement) return null;
  // A card of its own per statement: a send error or a "sent" mark never carries over to the next one.
  return <ShareCard key={statement.id} statement={statement} onFiled={onFiled} />;
}

function ShareCard({ statement, onFiled }: { statement: Statement; onFiled?: () => void }) {
  const { t } = useTranslation("ais");
  const { t: tCommon } = useTranslation();
  const company = useAtomValue(currentCompanyAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const fileToLibrary = useSetAtom(fileToLibraryAtom);
  const ctx = useReportContext(statement);
  const [formatId, setFormatId] = useState<ReportFormatId>("PDF");
  const [downloading, setDownloading] = useState(false);
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState(false);
  const [error, setError] = useState("");
  const sentTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (sentTimer.current && clearTimeout(sentTimer.current)), []);
  const format = REPORT_FORMATS.find((f) => f.id === formatId)!;
  const fileName = `${reportFileBase(company, statement)}.${format.ext}`;

  const download = async () => {
    setDownloading(true);
    try {
      const file = await buildReportFile(format, statement, ctx, company);
      await saveFile(file, fileName, format.mime, format.ext);
    } catch (err) {
      console.error(err);
    } finally {
      setDownloading(false);
    }
  };

  const send = async () => {
    if (!companyId || sending) return;
    setSending(true);
    setSent(false);
    setError("");
    try {
      // Filed from the press: the report's file is built before its request.
      await fromPress(uploadWrite(fileName), async (pressed) => {
        const file = await buildReportFile(format, statement, ctx, company);
        await fileToLibrary(
          reportUploadForm({ companyName: ctx.companyName, title: ctx.title, statement, file, fileName, previews: makeReportThumbnails(format.ext, ctx.title) }),
          pressed,
        );
      });
      setSent(true);
      onFiled?.();
      if (sentTimer.current) clearTimeout(sentTimer.current);
      sentTimer.current = setTimeout(() => setSent(false), SENT_MS);
    } catch (err) {
      setError(uploadFailureText(tCommon, err));
    } finally {
      setSending(false);
    }
  };

  return (
    <section className="stm-share" aria-label={ctx.title}>
      <div className="stm-share-band" style={{ background: `linear-gradient(90deg, ${ctx.colour}, ${ctx.colour}55)` }} />
      <div className="stm-share-company">
        <span className="stm-share-initial">{ctx.companyName.charAt(0).toUpperCase()}</span>
        <div>
          <strong>{ctx.companyName}</strong>
          {ctx.identifiers && <div className="stm-muted">{ctx.identifiers}</div>}
          {ctx.address && (
            <div className="stm-muted">
              <Named text={ctx.address} />
            </div>
          )}
        </div>
        <span className="stm-share-badge">Vesk</span>
      </div>
      <div className="stm-share-tiles">
        <div>
          <span>Type</span>
          <strong style={{ color: ctx.colour }}>{ctx.title}</strong>
        </div>
        <div>
          <span>Période</span>
          <strong>{ctx.period}</strong>
        </div>
        <div>
          <span>Généré le</span>
          <strong>{ctx.generatedOn}</strong>
        </div>
      </div>
      <p className="stm-muted">
        {t("statements.exportTab.sections", { n: sectionCount(statement) })}
        {"  · "}
        {t("statements.exportTab.rows", { n: rowCount(statement) })}
      </p>
      <p className="stm-caption">{t("statements.exportTab.format")}</p>
      <div className="stm-share-formats" role="radiogroup">
        {REPORT_FORMATS.map((f) => {
          const Icon = ICONS[f.id];
          const chosen = f.id === formatId;
          return (
            <button
              key={f.id}
              type="button"
              role="radio"
              aria-checked={chosen}
              onClick={() => setFormatId(f.id)}
              style={chosen ? { borderColor: f.color, color: f.color } : undefined}
            >
              <Icon size={15} /> {f.label}{" "}
              {/* Its own left-to-right run: in Arabic the dot stays in front of the extension. */}
              <bdi dir="ltr" className="stm-muted">
                {`.${f.ext}`}
              </bdi>
            </button>
          );
        })}
      </div>
      <div className="stm-share-actions">
        <button type="button" className="stm-download" style={{ background: format.color }} disabled={downloading} onClick={() => void download()}>
          {downloading ? <Loader2 size={15} className="stm-spin" /> : <Download size={15} />}
          {format.id === "PDF" ? t("statements.exportTab.downloadPdf") : t("statements.exportTab.download", { ext: format.ext })}
        </button>
        <button type="button" className={sent ? "stm-send stm-sent" : "stm-send"} disabled={sending} onClick={() => void send()}>
          {sending ? <Loader2 size={15} className="stm-spin" /> : <Send size={15} />}
          {sending ? t("statements.exportTab.sending") : sent ? t("statements.exportTab.sent") : t("statements.exportTab.sendDms")}
        </button>
      </div>
      {error && (
        <div role="alert" className="stm-error">
          {error}
        </div>
      )}
    </section>
  );
}
