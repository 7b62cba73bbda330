// The template page: the list, the editor of one template, or the variables editor.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { Button } from "../../../kit/Button";
import { WriteStatus } from "../../../kit/WriteStatus";
import { useWrite } from "../../../shell/api";
import { askConfirm } from "../../../kit/confirm";
import { loadView } from "../../../kit/loadable";
import { LoadViewFailure } from "../../../kit/LoadFailed";
import { JournalPageFrame } from "../shared/JournalPageFrame";
import { loadAccountsAtom } from "../stores";
import { TemplateList } from "./TemplateList";
import { TemplateMaker } from "./TemplateMaker";
import { templateToForm } from "./templateRules";
import type { TemplateEditorForm } from "./templateRules";
import {
  createTemplateAtom,
  deleteTemplateAtom,
  loadTemplatesAtom,
  loadVariablesAtom,
  saveVariablesAtom,
  templatesAtom,
  templatesErrorAtom,
  templatesLoadingAtom,
  updateTemplateAtom,
  variablesAtom,
} from "./templates.store";
import type { EntryTemplate, TemplateVariable } from "./types";
import { VariablesEditor } from "./VariablesEditor";
import "../shared/listView.css";
import "../entries/entries.css";
import "../quick/quick.css";
import "./templates.css";

type Mode = { kind: "list" } | { kind: "add" } | { kind: "edit"; form: TemplateEditorForm } | { kind: "variables" };

export function TemplateMakerPage() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const templates = useAtomValue(templatesAtom);
  const loading = useAtomValue(templatesLoadingAtom);
  const load = loadView({ loading, error: useAtomValue(templatesErrorAtom), shown: templates.length > 0 });
  const variables = useAtomValue(variablesAtom);
  const loadTemplates = useSetAtom(loadTemplatesAtom);
  const loadVariables = useSetAtom(loadVariablesAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const createTemplate = useSetAtom(createTemplateAtom);
  const updateTemplate = useSetAtom(updateTemplateAtom);
  const deleteTemplate = useSetAtom(deleteTemplateAtom);
  const saveVariables = useSetAtom(saveVariablesAtom);
  const [mode, setMode] = useState<Mode>({ kind: "list" });
  const save = useWrite();
  const removal = useWrite("write.deleting");

  useEffect(() => {
    if (!companyId) return;
    void loadTemplates(companyId);
    void loadVariables(companyId);
    void loadAccounts(companyId);
  }, [companyId, loadTemplates, loadVariables, loadAccounts]);

  const toList = () => {
    save.clear();
    setMode({ kind: "list" });
  };
  /** A save that ends well goes back to the list; a failure keeps the editor as typed, and says why. */
  const saveThen = async (work: () => Promise<unknown>) => {
    if ((await save.run(work)).ok) setMode({ kind: "list" });
  };
  const saveTemplate = (payload: EntryTemplate) => {
    if (!companyId) return;
    void saveThen(() => (payload.id ? updateTemplate({ companyId, id: payload.id, payload }) : createTemplate({ companyId, payload })));
  };
  const removeTemplate = async (id: string) => {
    if (!companyId || removal.running) return;
    // The program's own dialog, in the UI language: the web view's would be titled with the page's address.
    if (!(await askConfirm({ title: t("templates.confirmDelete"), danger: true }))) return;
    // A delete that may have gone through, or of a template already gone, reads the list again (the store's rule).
    await removal.run(() => deleteTemplate({ companyId, id }));
  };
  const storeVariables = (changed: TemplateVariable[]) => {
    if (!companyId) return;
    if (changed.length === 0) return toList();
    void saveThen(() => saveVariables({ companyId, variables: changed }));
  };
  const busy = save.running;

  return (
    <JournalPageFrame
      title={t("templates.title")}
      subtitle={t("templates.subtitle")}
      actions={
        mode.kind === "list" ? (
          <>
            <Button onClick={() => setMode({ kind: "add" })}>{t("templates.new")}</Button>
            <Button variant="secondary" onClick={() => setMode({ kind: "variables" })}>
              {t("templates.vars")}
            </Button>
          </>
        ) : (
          <Button variant="secondary" onClick={toList}>
            {t("templates.back")}
          </Button>
        )
      }
    >
      {mode.kind === "list" && <LoadViewFailure view={load} onRetry={() => companyId && void loadTemplates(companyId)} />}
      {mode.kind === "list" && <WriteStatus status={removal.status} text={removal.text} showDone={false} />}
      {mode.kind !== "list" && <WriteStatus status={save.status} text={save.text} showDone={false} />}
      {mode.kind === "list" &&
        load.status !== "failed" &&
        (loading ? (
          <div className="ais-panel">{t("templates.loading")}</div>
        ) : (
          <TemplateList
            templates={templates}
            onAdd={() => setMode({ kind: "add" })}
            onEdit={(template) => setMode({ kind: "edit", form: templateToForm(template) })}
            onDelete={(id) => void removeTemplate(id)}
          />
        ))}
      {mode.kind === "add" && <TemplateMaker onSave={saveTemplate} onCancel={toList} saving={busy} />}
      {mode.kind === "edit" && <TemplateMaker initialTemplate={mode.form} onSave={saveTemplate} onCancel={toList} saving={busy} />}
      {mode.kind === "variables" && (
        <VariablesEditor
          initialVariables={variables}
          onSave={storeVariables}
          onCancel={toList}
          saving={busy}
        />
      )}
    </JournalPageFrame>
  );
}
