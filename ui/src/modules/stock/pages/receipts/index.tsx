import { sampleReceipts } from "../../data/sampleReceipts";
import { DocumentsScreen } from "../../screens/DocumentsScreen";
import { receiptVariant } from "../../screens/documentVariants";

export default function ReceiptsPage() {
  return <DocumentsScreen variant={receiptVariant} samples={sampleReceipts} />;
}
