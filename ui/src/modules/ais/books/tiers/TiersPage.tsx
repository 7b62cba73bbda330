// Third parties of one chosen type, their types, and one third party's detail.
import { Pencil, Plus } from "lucide-react";
import { useCallback, useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { loadView } from "../../../../kit/loadable";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { useLocalizedName } from "../../export";
import { UI_FONT, UI_MONO } from "../../shared/constants";
import {
  createTierAtom,
  createTierTypeAtom,
  deleteTierAtom,
  deleteTierTypeAtom,
  loadTiersAtom,
  loadTierTypesAtom,
  tiersAtom,
  tiersErrorAtom,
  tiersLoadingAtom,
  tierTypesAtom,
  tierTypesErrorAtom,
  tierTypesLoadingAtom,
  tiersApi,
  updateTierTypeAtom,
  type Tier,
  type TierCreateBody,
  type TierTypeBody,
} from "../../stores";
import { useCreateOnce, writeFailureText } from "../../../../shell/api";
import "../../../../kit/motion.css";
import { CutName, Parts } from "../../../../kit/Isolate";
import "../components/books.css";
import { PageTitle } from "../components/PageTitle";
import { SearchBox, StepButton } from "../components/SearchBox";
import { StatusPill, useStatus } from "../components/StatusPill";
import { CodeBadge, TypePicker } from "../components/TypePicker";
import { usePrevNextKeys } from "../components/usePrevNextKeys";
import { tierRecords } from "../rules/createdRecords";
import { tierRows } from "../rules/tierRules";
import { stepIn } from "../rules/text";
import { NewTierForm } from "./NewTierForm";
import { TierDetail } from "./TierDetail";
import { TierTypeForm } from "./TierTypeForm";
import { COLOURS } from "../../../../kit/tokens";

type View = "list" | "detail" | "newTier" | "newType" | "editType";

export default function TiersPage() {
  const { t } = useTranslation("ais");
  const nameOf = useLocalizedName();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const types = useAtomValue(tierTypesAtom);
  const tiers = useAtomValue(tiersAtom);
  const typesLoading = useAtomValue(tierTypesLoadingAtom);
  const tiersLoading = useAtomValue(tiersLoadingAtom);
  const tiersError = useAtomValue(tiersErrorAtom);
  const typesError = useAtomValue(tierTypesErrorAtom);
  const loadTypes = useSetAtom(loadTierTypesAtom);
  const loadTiers = useSetAtom(loadTiersAtom);
  const createType = useSetAtom(createTierTypeAtom);
  const updateType = useSetAtom(updateTierTypeAtom);
  const deleteType = useSetAtom(deleteTierTypeAtom);
  const createTier = useSetAtom(createTierAtom);
  const deleteTier = useSetAtom(deleteTierAtom);
  const [view, setView] = useState<View>("list");
  const [pickedId, setPickedId] = useState<string | null>(null);
  const [tierId, setTierId] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [status, show] = useStatus(2000);
  const tierCreates = useCreateOnce<TierCreateBody, Tier>({ ...tierRecords, scope: companyId, shown: tiers, lookUp: (id) => tiersApi.getAll(id) });

  const reload = useCallback(() => {
    if (!companyId) return;
    void loadTypes(companyId);
    void loadTiers({ companyId });
  }, [companyId, loadTypes, loadTiers]);
  useEffect(reload, [reload]);
  const load = loadView({ loading: typesLoading || tiersLoading, error: tiersError ?? typesError, shown: tiers.length > 0 && types.length > 0 });

  // A type no longer in the list gives way to the first one.
  const typeId = pickedId !== null && types.some((x) => x.id === pickedId) ? pickedId : (types[0]?.id ?? null);
  const chosen = types.find((x) => x.id === typeId) ?? null;
  const ids = types.map((x) => x.id);
  const prev = stepIn(ids, typeId, -1);
  const next = stepIn(ids, typeId, 1);
  usePrevNextKeys(
    () => prev && setPickedId(prev),
    () => next && setPickedId(next),
    view === "list",
  );

  const rows = useMemo(() => tierRows(tiers, typeId, search), [tiers, typeId, search]);
  const ofType = useMemo(() => tiers.filter((x) => x.tier_type_id === typeId), [tiers, typeId]);
  const detailTier = tiers.find((x) => x.id === tierId);
  const detailType = detailTier ? types.find((x) => x.id === detailTier.tier_type_id) : undefined;
  const fail = (err: unknown) => show(writeFailureText(t, err), "err");

  const saveType = async (body: TierTypeBody) => {
    if (!companyId) return;
    try {
      if (view === "editType" && chosen) {
        await updateType({ companyId, id: chosen.id, payload: body });
        show(t("tiers.toasts.typeUpdated"), "ok");
      } else {
        const created = await createType({ companyId, payload: body });
        setPickedId(created.id);
        show(t("tiers.toasts.typeCreated"), "ok");
      }
      setView("list");
    } catch (err) {
      fail(err);
    }
  };

  const removeType = async () => {
    if (!companyId || !chosen) return;
    try {
      await deleteType({ companyId, id: chosen.id });
      setPickedId(types.find((x) => x.id !== chosen.id)?.id ?? null);
      show(t("tiers.toasts.typeDeleted"), "ok");
      setView("list");
    } catch (err) {
      fail(err);
    }
  };

  const saveTier = async (body: TierCreateBody) => {
    if (!companyId) return;
    try {
      const outcome = await tierCreates.create(body, (payload) => createTier({ companyId, payload }));
      if (outcome.kind === "wait") return;
      if (outcome.kind === "kept") void loadTiers({ companyId });
      show(outcome.kind === "kept" ? outcome.text : t("tiers.toasts.tierCreated", { ref: outcome.record.ref_code, name: outcome.record.name }), "ok");
      setView("list");
    } catch (err) {
      fail(err);
    }
  };

  const removeTier = async () => {
    if (!companyId || !detailTier) return;
    try {
      await deleteTier({ companyId, id: detailTier.id });
      show(t("tiers.toasts.deleted", { ref: detailTier.ref_code }), "ok");
      setView("list");
    } catch (err) {
      fail(err);
    }
  };

  let content: React.ReactNode = null;
  if (view === "newType" || (view === "editType" && chosen)) {
    const editing = view === "editType" ? chosen : null;
    content = (
      <TierTypeForm
        key={editing?.id ?? "new"}
        editing={editing}
        onSave={saveType}
        onDelete={editing && !editing.is_system ? removeType : undefined}
        onCancel={() => setView("list")}
      />
    );
  } else if (view === "newTier" && chosen) {
    content = <NewTierForm tierType={chosen} existingTiers={ofType} unsure={tierCreates.unsure} onSave={saveTier} onCancel={() => setView("list")} />;
  } else if (view === "detail" && detailTier && detailType && companyId) {
    content = <TierDetail tier={detailTier} tierType={detailType} companyId={companyId} onBack={() => setView("list")} onDeleted={removeTier} />;
  }

  if (content === null) {
    const color = chosen?.color || COLOURS.faint;
    let body: React.ReactNode;
    if (load.status === "failed") {
      body = (
        <tr>
          <td colSpan={4}>
            <LoadFailed message={load.error} onRetry={reload} />
          </td>
        </tr>
      );
    } else if ((typesLoading || tiersLoading) && tiers.length === 0) {
      body = Array.from({ length: 6 }, (_, i) => (
        <tr key={i}>
          <td colSpan={4} style={{ padding: "8px 10px" }}>
            <div className="books-shimmer" />
          </td>
        </tr>
      ));
    } else if (chosen && rows.length === 0) {
      body = (
        <tr>
          <td colSpan={4} style={{ padding: 32, textAlign: "center", color: COLOURS.faint }}>
            {search ? t("common.noResult") : t("tiers.noTiers", { type: nameOf(chosen) })}
          </td>
        </tr>
      );
    } else if (chosen) {
      body = rows.map((x) => (
        <tr
          key={x.id}
          data-ref={x.ref_code}
          className="books-row"
          onClick={() => {
            setTierId(x.id);
            setView("detail");
          }}
          style={{ cursor: "pointer", borderBottom: `1px solid ${COLOURS.grey100}` }}
        >
          <td style={{ padding: "6px 10px" }}>
            <CodeBadge code={x.ref_code} color={color} />
          </td>
          <td style={{ fontFamily: UI_MONO, fontSize: 12 }}>{x.account_num || "—"}</td>
          <td>
            <CutName text={x.name}>
              {!x.is_active && <span style={{ marginInlineStart: 6, fontSize: 9, fontFamily: UI_MONO, padding: "1px 5px", borderRadius: 3, background: COLOURS.grey100, color: COLOURS.muted }}>{t("common.inactive")}</span>}
            </CutName>
          </td>
          <td style={{ textAlign: "end", paddingInlineEnd: 10, fontSize: 11, color: COLOURS.muted }}>
            <Parts items={[x.wilaya, x.phone]} />
          </td>
        </tr>
      ));
    } else {
      body = (
        <tr>
          <td colSpan={4} style={{ padding: 32, textAlign: "center", color: COLOURS.faint }}>
            {t("tiers.noType")}
          </td>
        </tr>
      );
    }
    content = (
      <div style={{ display: "flex", flexDirection: "column", minHeight: "100%" }}>
        <div style={{ position: "sticky", top: 0, zIndex: 5, display: "flex", alignItems: "center", gap: 8, padding: "10px 16px", background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}` }}>
          <StepButton dir="prev" label="previous type" disabled={!prev} onClick={() => prev && setPickedId(prev)} />
          <TypePicker types={types} selectedId={typeId} onChange={setPickedId} />
          <StepButton dir="next" label="next type" disabled={!next} onClick={() => next && setPickedId(next)} />
          {chosen && (
            <button type="button" title={`Modifier ${chosen.name}`} aria-label={`Modifier ${chosen.name}`} onClick={() => setView("editType")} style={{ border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, borderRadius: 6, padding: 5 }}>
              <Pencil size={13} />
            </button>
          )}
          <div style={{ flex: 1 }} />
          <SearchBox value={search} onChange={setSearch} placeholder={t("tiers.search")} />
          <button type="button" onClick={() => setView("newType")} style={{ border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, borderRadius: 6, padding: "5px 10px", fontWeight: 700, fontFamily: UI_MONO, fontSize: 11 }}>
            <Plus size={11} aria-hidden /> {t("tiers.type")}
          </button>
          <button
            type="button"
            disabled={!chosen}
            onClick={() => setView("newTier")}
            style={{ border: "none", background: chosen ? color : COLOURS.grey300, color: COLOURS.surface, borderRadius: 6, padding: "5px 10px", fontWeight: 700, fontFamily: UI_MONO, fontSize: 11 }}
          >
            <Plus size={11} aria-hidden /> {t("tiers.list")}
          </button>
        </div>
        {load.status === "stale" && <LoadFailed refresh message={load.error} onRetry={reload} />}
        <table style={{ width: "100%", borderCollapse: "collapse", tableLayout: "fixed" }}>
          <colgroup>
            <col style={{ width: 100 }} />
            <col style={{ width: 120 }} />
            <col />
            <col style={{ width: 180 }} />
          </colgroup>
          <thead>
            <tr style={{ fontFamily: UI_MONO, fontSize: 10, color: COLOURS.muted, background: COLOURS.subtle }}>
              <th style={{ textAlign: "start", padding: "6px 10px" }}>{t("tiers.columns.ref")}</th>
              <th style={{ textAlign: "start" }}>{t("tiers.columns.account")}</th>
              <th style={{ textAlign: "start" }}>{t("common.label")}</th>
              <th style={{ textAlign: "end", paddingInlineEnd: 10 }}>{t("tiers.columns.contact")}</th>
            </tr>
          </thead>
          <tbody>{body}</tbody>
        </table>
        <div style={{ position: "sticky", bottom: 0, marginTop: "auto", display: "flex", justifyContent: "space-between", padding: "6px 12px", background: COLOURS.subtle, borderTop: `1px solid ${COLOURS.border}`, fontFamily: UI_MONO, fontSize: 11, color: COLOURS.muted }}>
          <span>
            {t("tiers.count", { n: rows.length })}
            {search ? ` · ${ofType.length}` : ""}
          </span>
          <span>{chosen ? `${chosen.code} · ${nameOf(chosen)}` : ""}</span>
        </div>
      </div>
    );
  }

  return (
    <div style={{ fontFamily: UI_FONT, fontSize: 13, minHeight: "100%" }}>
      <PageTitle text={t("tiers.title")} />
      {content}
      <StatusPill status={status} />
    </div>
  );
}
