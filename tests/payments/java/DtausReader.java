// Reads a DTAUS file with hbci4j's DTAUS parser and prints what it understood: the kind, the
// ordering account, the number of payments, their amount sum in cents, the sums of the account
// numbers and bank codes, and each payment on a line.
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.math.BigDecimal;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Properties;

import org.kapott.hbci.callback.HBCICallbackConsole;
import org.kapott.hbci.manager.HBCIUtils;
import org.kapott.hbci.swift.DTAUS;

public class DtausReader {
    public static void main(String[] args) throws Exception {
        // The parser logs through the library's kernel, which wants its set-up; nothing is logged.
        Properties settings = new Properties();
        settings.setProperty("log.loglevel.default", "0");
        HBCIUtils.init(settings, new HBCICallbackConsole());
        String text = new String(Files.readAllBytes(Paths.get(args[0])), StandardCharsets.ISO_8859_1);
        DTAUS dtaus = new DTAUS(text);
        long cents = 0;
        BigDecimal accounts = BigDecimal.ZERO;
        BigDecimal blzs = BigDecimal.ZERO;
        StringBuilder lines = new StringBuilder();
        for (DTAUS.Transaction t : dtaus.getEntries()) {
            long c = t.value.getBigDecimalValue().movePointRight(2).longValueExact();
            cents += c;
            accounts = accounts.add(new BigDecimal(t.otherAccount.number));
            blzs = blzs.add(new BigDecimal(t.otherAccount.blz));
            lines.append("payment ").append(t.otherAccount.blz).append(' ').append(t.otherAccount.number).append(' ')
                 .append(c).append(' ').append(t.key).append(' ').append(t.otherAccount.name).append(' ')
                 .append(String.join("|", t.getUsage())).append('\n');
        }
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
        out.print("type=" + (dtaus.getType() == DTAUS.TYPE_CREDIT ? "credit" : "debit") + "\n"
                  + "account=" + dtaus.getMyAccount().blz + " " + dtaus.getMyAccount().number + "\n"
                  + "count=" + dtaus.getEntries().size() + "\n" + "cents=" + cents + "\n"
                  + "accounts=" + accounts + "\n" + "blzs=" + blzs + "\n" + lines);
    }
}
